<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>نسخ عنوان الجهاز لهذا الـMac</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>عنوان الجهاز %1، نسخ</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>تعذّر إكمال العملية.</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>تعذّر الوصول إلى اللوحة. تحقّق من اتصالك بالإنترنت وحاول مرة أخرى.</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>لم يبدأ macOS النفق: %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>رُفض تسجيل الدخول في المتصفح.</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>انتهت صلاحية الرمز قبل الموافقة عليه. احصل على رمز جديد وحاول مرة أخرى.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>أُلغيت العملية.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>نسخ</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>نسخ الرمز</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>تم النسخ</translation>
    </message>
</context>
<context>
    <name>tarvelock::CommandLineAnswer</name>
    <message>
        <source>Usage: tarvelock [--snapshot SCENE OUTPUT [--dark]]

Joins this computer to its owner&apos;s private mesh Network. With no arguments it runs in
the tray: it signs in to the Panel, keeps the device credentials in the desktop&apos;s
secret store, starts and stops the tunnel through the tunnel service, and shows the
Network&apos;s Devices and Services in a panel that drops down from its icon. When the
user&apos;s client is already running, a second start opens its panel and ends.

Options:
  --snapshot SCENE OUTPUT  draw one view with built-in sample data into the PNG file
                           OUTPUT and exit, without a display; SCENE is signed-out,
                           disconnected, sign-in, settings, or anything else for the
                           connected panel
  --dark                   draw the snapshot in the dark appearance
  --help                   print this help and exit
  --version                print the version and exit

Environment:
  TARVELOCK_TUNNEL_BUS=system  reach the tunnel service on the system bus instead of
                               the session bus
</source>
        <translation>الاستخدام: tarvelock [--snapshot المشهد الملف [--dark]]

يضم هذا الحاسوب إلى الشبكة المتشابكة الخاصة بمالكه. دون وسائط يعمل في علبة النظام:
يسجّل الدخول إلى اللوحة، ويحفظ بيانات اعتماد الجهاز في مخزن أسرار سطح المكتب، ويبدأ
النفق ويوقفه عبر خدمة النفق، ويعرض أجهزة الشبكة وخدماتها في نافذة تنسدل من أيقونته.
إذا كان عميل المستخدم يعمل من قبل، فإن تشغيلًا ثانيًا يفتح نافذته ثم ينتهي.

الخيارات:
  --snapshot المشهد الملف  ارسم عرضًا واحدًا ببيانات نموذجية مدمجة في ملف PNG المسمّى
                           الملف واخرج، دون شاشة؛ المشهد هو signed-out أو disconnected
                           أو sign-in أو settings، وأي قيمة أخرى للعرض المتصل
  --dark                   ارسم اللقطة بالمظهر الداكن
  --help                   اطبع هذه المساعدة واخرج
  --version                اطبع الإصدار واخرج

البيئة:
  TARVELOCK_TUNNEL_BUS=system  الوصول إلى خدمة النفق عبر ناقل النظام بدل ناقل الجلسة
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>يحتوي الطلب على ترويسة لا يمكن إرسالها.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>تعذّر الوصول إلى خدمة النفق: %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>توقفت خدمة النفق قبل انتهاء التفعيل.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>لم يُحفظ إعداد الـVPN.</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>لم تُعطِ خدمة النفق مُعرّفًا للإعداد المحفوظ.</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>حفظت خدمة النفق الإعداد بمُعرّف آخر.</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>ردّت خدمة النفق بإعداد آخر.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>لم يُحفظ إعداد الـVPN.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>ردّ المزوّد كبير جدًا.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>تعذّرت قراءة ردّ المزوّد.</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>الرسالة كبيرة جدًا.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>ردّ المزوّد بصيغة خاطئة.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>تعذّرت قراءة البيانات لأنها ليست بالتنسيق الصحيح.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>تعذّرت قراءة البيانات لأنها مفقودة.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>غير متصل</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>مباشر</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>عبر وسيط</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>انقر لنسخ عنوان %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>بحث</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>%1 من %2</numerusform>
            <numerusform>%1 من %2</numerusform>
            <numerusform>%1 من %2</numerusform>
            <numerusform>%1 من %2</numerusform>
            <numerusform>%1 من %2</numerusform>
            <numerusform>%1 من %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>خطأ في سلسلة المفاتيح %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>الأجهزة</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>لا أجهزة أخرى بعد. أضف جهازًا من وحدة التحكم.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>الخدمات</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>لا خدمات يمكنك فتحها بعد.</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>لا أجهزة ولا خدمات مطابقة.</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>شغّل Tarvelock للوصول إلى أجهزتك وخدماتك.</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>السماح بامتداد الشبكة الخاص بـTarvelock</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>افتح إعدادات النظام ← عام ← عناصر تسجيل الدخول والامتدادات ← امتدادات الشبكة وشغّل Tarvelock.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>فتح إعدادات النظام</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>تعذّر تثبيت امتداد الشبكة: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>تسجيل الخروج</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>الإعدادات…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>فتح Tarvelock</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>وصل هذا الـMac بالشبكة</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>افتح وحدة التحكم في متصفحك</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>مسجّل الدخول</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>غير مسجّل الدخول</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>اتصل لترى مَن</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>هذا الـMac ليس في أي شبكة</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>ردّت اللوحة بـ%1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>نسخ العنوان</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>نسخ اسم DNS</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>فتح</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>نسخ الرابط</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>لم يردّ مخزن الأسرار خلال %1 ملي ثانية.</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>لا يتوفر مخزن أسرار: %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>مخزن الأسرار مقفل.</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>فتح %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>متوقف: لا تستطيع الأجهزة الأخرى فتح اتصالات بهذا الـMac.</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>اتصل لتغيير هذا.</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>فقط أن التطبيق فُتح أو سجّل الدخول أو اتصل أو قطع الاتصال، مع إصدار التطبيق وmacOS. أبدًا لا أسماء ولا عناوين ولا حركة بيانات.</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>لا يرسل هذا الإصدار أي إحصاءات استخدام.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>السماح بالاتصالات الواردة</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>فتح Tarvelock عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>مشاركة إحصاءات استخدام مجهولة</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>عنوان URL للوحة (تصحيح)</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>عنوان URL للوحة</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>الخصوصية</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>الشروط</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>البريد</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>الإصدار %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>التراخيص</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>يسري عند تسجيل الدخول التالي. فارغ: %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>إعدادات Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>يحصي Tarvelock الاستخدام دون تعريف بك (فُتح، اتصل). أوقفه من الإعدادات.</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>سجّل دخول هذا الـMac إلى شبكتك</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>تصل أجهزتك ببعضها مباشرة، ولا يسلك هذا المسار إلا حركة بياناتها. يبقى باقي الإنترنت لديك كما هو.</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>تسجيل الدخول…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>سلسلة المفاتيح مقفلة. سيتابع Tarvelock تلقائيًا بمجرد فتحها.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>الرمز %1</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>جارٍ طلب رمز…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>تمت الموافقة. جارٍ وصل هذا الـMac…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>سجّل دخول هذا الـMac</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>في الصفحة التي فُتحت، سجّل الدخول واكتب هذا الرمز.</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>بانتظار الموافقة على %1</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>فتح صفحة تسجيل الدخول</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>الحصول على رمز جديد</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>تعذّر فتح متصفح هنا. افتح هذا العنوان على أي جهاز، وسجّل الدخول واكتب هذا الرمز.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>تسجيل الدخول إلى Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>جارٍ الاتصال</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>قيد التنفيذ</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>إظهار Tarvelock</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>قطع الاتصال</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>اتصال</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>تسجيل الدخول…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>الإعدادات…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>إنهاء</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock، متصل</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>متصل</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>جارٍ الاتصال…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>جارٍ قطع الاتصال…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>غير متصل</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>ردّ خدمة النفق بصيغة خاطئة.</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>خدمة النفق لا تعمل.</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>لا يشير TARVELOCK_TUNNEL_OWNER إلى أي مستخدم على هذا الكمبيوتر.</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>يشغّل خدمةَ النفق مستخدمٌ آخر (%1)، لذا لا يرسل إليها العميل شيئًا.</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>أُلغي</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>عنوان URL غير صالح</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>انتهت مهلة الطلب.</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>عنوان URL غير مدعوم</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>تعذّر العثور على خادم باسم المضيف المحدد.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>تعذّر الاتصال بالخادم.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>انقطع الاتصال بالشبكة.</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>عمليات إعادة توجيه HTTP كثيرة جدًا</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>يبدو أن الاتصال بالإنترنت غير متوفر.</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>أعاد الخادم ردًا غير صالح.</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>المورد يتجاوز الحجم الأقصى</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>حدث خطأ SSL ولا يمكن إنشاء اتصال آمن بالخادم.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>حدث خطأ غير معروف.</translation>
    </message>
</context>
</TS>
