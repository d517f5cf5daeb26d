<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_XA" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>[Çöpý thîs Máç&apos;s Dévîçé áddŕéss ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>[Çöpîéd ŀôŕ]</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>[Dévîçé áddŕéss %1, çöpý ŀôŕéɱ îƥšû]</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>[Thé öpéŕátîöñ çöûldñ&apos;t bé çömplétéd. ŀôŕéɱ îƥšûɱ ðôļ]</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>[Çáññöt ŕéáçh thé Páñél. Çhéçk ýöûŕ îñtéŕñét çöññéçtîöñ áñd tŕý ágáîñ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀ]</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>[máçÖS dîd ñöt stáŕt thé tûññél: %1 ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>[Thé sîgñ-îñ wás déñîéd îñ thé bŕöwséŕ. ŀôŕéɱ îƥšûɱ ðôļô]</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>[Thé çödé éxpîŕéd béföŕé ît wás áppŕövéd. Gét á ñéw çödé áñd tŕý ágáîñ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>[Thé öpéŕátîöñ wás çáñçélléd. ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>[Çöpý ŀô]</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>[Çöpý thé çödé ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>[Çöpîéd ŀôŕ]</translation>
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
        <translation>[Ûságé: táŕvélöçk [--sñápshöt SÇÉÑÉ ÖÛTPÛT [--dáŕk]]

Jöîñs thîs çömpûtéŕ tö îts öwñéŕ&apos;s pŕîváté mésh Ñétwöŕk. Wîth ñö áŕgûméñts ît ŕûñs îñ
thé tŕáý: ît sîgñs îñ tö thé Páñél, kééps thé dévîçé çŕédéñtîáls îñ thé désktöp&apos;s
séçŕét stöŕé, stáŕts áñd stöps thé tûññél thŕöûgh thé tûññél séŕvîçé, áñd shöws thé
Ñétwöŕk&apos;s Dévîçés áñd Séŕvîçés îñ á páñél thát dŕöps döwñ fŕöm îts îçöñ. Whéñ thé
ûséŕ&apos;s çlîéñt îs álŕéádý ŕûññîñg, á séçöñd stáŕt öpéñs îts páñél áñd éñds.

Öptîöñs:
  --sñápshöt SÇÉÑÉ ÖÛTPÛT  dŕáw öñé vîéw wîth bûîlt-îñ sámplé dátá îñtö thé PÑG fîlé
                           ÖÛTPÛT áñd éxît, wîthöût á dîspláý; SÇÉÑÉ îs sîgñéd-öût,
                           dîsçöññéçtéd, sîgñ-îñ, séttîñgs, öŕ áñýthîñg élsé föŕ thé
                           çöññéçtéd páñél
  --dáŕk                   dŕáw thé sñápshöt îñ thé dáŕk áppéáŕáñçé
  --hélp                   pŕîñt thîs hélp áñd éxît
  --véŕsîöñ                pŕîñt thé véŕsîöñ áñd éxît

Éñvîŕöñméñt:
  TÁŔVÉLÖÇK_TÛÑÑÉL_BÛS=sýstém  ŕéáçh thé tûññél séŕvîçé öñ thé sýstém bûs îñstéád öf
                               thé séssîöñ bûs ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕé]
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>[Thé ŕéqûést hás á héádéŕ thát çáññöt bé séñt. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>[Thé tûññél séŕvîçé çöûld ñöt bé ŕéáçhéd: %1 ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>[Thé tûññél séŕvîçé stöppéd béföŕé thé áçtîvátîöñ fîñîshéd. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>[Thé VPÑ çöñfîgûŕátîöñ hás ñöt bééñ sávéd. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>[Thé tûññél séŕvîçé gávé ñö îd föŕ thé sávéd çöñfîgûŕátîöñ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱ]</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>[Thé tûññél séŕvîçé sávéd thé çöñfîgûŕátîöñ ûñdéŕ áñöthéŕ îd. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱ]</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>[Thé tûññél séŕvîçé áñswéŕéd wîth áñöthéŕ çöñfîgûŕátîöñ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>[Thé VPÑ çöñfîgûŕátîöñ hás ñöt bééñ sávéd. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>[Thé pŕövîdéŕ&apos;s áñswéŕ îs töö láŕgé. ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>[Thé pŕövîdéŕ&apos;s áñswéŕ çöûld ñöt bé ŕéád. ŀôŕéɱ îƥšûɱ ðôļô]</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>[Thé mésságé îs töö láŕgé. ŀôŕéɱ îƥšû]</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>[Thé pŕövîdéŕ&apos;s áñswéŕ hás thé wŕöñg föŕm. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>[Thé dátá çöûldñ’t bé ŕéád béçáûsé ît îsñ’t îñ thé çöŕŕéçt föŕmát. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ]</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>[Thé dátá çöûldñ’t bé ŕéád béçáûsé ît îs mîssîñg. ŀôŕéɱ îƥšûɱ ðôļôŕ šî]</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>[Öfflîñé ŀôŕ]</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>[Öñlîñé ŀôŕ]</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>[Dîŕéçt ŀôŕ]</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>[Ŕéláýéd ŀôŕ]</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>[Çlîçk tö çöpý %1&apos;s áddŕéss ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>[Fîñd ŀô]</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>[%1 öf %2 ŀôŕé]</numerusform>
            <numerusform>[%1 öf %2 ŀôŕé]</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>[Kéýçháîñ éŕŕöŕ %1 ŀôŕéɱ î]</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>[Dévîçés ŀôŕ]</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>[Ñö öthéŕ Dévîçés ýét. Ádd öñé fŕöm thé çöñsölé. ŀôŕéɱ îƥšûɱ ðôļôŕ š]</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>[Séŕvîçés ŀôŕé]</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>[Ñö Séŕvîçés ýöû çáñ öpéñ ýét. ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>[Ñö Dévîçés öŕ Séŕvîçés mátçh. ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>[Tûŕñ Táŕvélöçk öñ tö ŕéáçh ýöûŕ Dévîçés áñd Séŕvîçés. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ]</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>[Állöw Táŕvélöçk&apos;s ñétwöŕk éxtéñsîöñ ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>[Öpéñ Sýstém Séttîñgs → Géñéŕál → Lögîñ Îtéms &amp; Éxtéñsîöñs → Ñétwöŕk Éxtéñsîöñs áñd tûŕñ Táŕvélöçk öñ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>[Öpéñ Sýstém Séttîñgs ŀôŕéɱ îƥ]</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>[Thé ñétwöŕk éxtéñsîöñ çöûld ñöt bé îñstálléd: %1 ŀôŕéɱ îƥšûɱ ðôļôŕ šî]</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>[Sîgñ öût ŀôŕé]</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>[Séttîñgs… ŀôŕé]</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>[Qûît ŀô]</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>[Öpéñ Táŕvélöçk ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>[Çöññéçtéd ŀôŕé]</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>[Çöññéçt thîs Máç tö thé Ñétwöŕk ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>[Öpéñ thé çöñsölé îñ ýöûŕ bŕöwséŕ ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>[Sîgñéd îñ ŀôŕé]</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>[Ñöt sîgñéd îñ ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>[Çöññéçt tö séé whö ŀôŕéɱ îƥ]</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>[Thîs Máç îs ñöt öñ á Ñétwöŕk ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>[Thé Páñél áñswéŕéd %1. ŀôŕéɱ îƥš]</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>[Çöpý Áddŕéss ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>[Çöpý DÑS Ñámé ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>[Öpéñ ŀô]</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>[Çöpý Lîñk ŀôŕé]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>[Thé séçŕét stöŕé dîd ñöt áñswéŕ wîthîñ %1 ms. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>[Ñö séçŕét stöŕé îs áváîláblé: %1 ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>[Thé séçŕét stöŕé îs löçkéd. ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>[Öpéñ %1 ŀôŕ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>[Öff: öthéŕ Dévîçés çáññöt öpéñ çöññéçtîöñs tö thîs Máç. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ]</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>[Çöññéçt tö çháñgé thîs. ŀôŕéɱ îƥšû]</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>[Öñlý thát thé ápp öpéñéd, sîgñéd îñ, çöññéçtéd öŕ dîsçöññéçtéd, wîth thé ápp áñd máçÖS véŕsîöñ. Ñévéŕ ñámés, áddŕéssés öŕ tŕáffîç. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱé]</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>[Thîs bûîld séñds ñö ûságé státîstîçs. ŀôŕéɱ îƥšûɱ ðôļ]</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>[Séttîñgs ŀôŕé]</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>[Állöw îñçömîñg çöññéçtîöñs ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>[Öpéñ Táŕvélöçk át lögîñ ŀôŕéɱ îƥšû]</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>[Sháŕé áñöñýmöûs ûságé státîstîçs ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>[Páñél ÛŔL (débûg) ŀôŕéɱ î]</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>[Páñél ÛŔL ŀôŕé]</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>[Sávé ŀô]</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>[Pŕîváçý ŀôŕ]</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>[Téŕms ŀô]</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>[Émáîl ŀô]</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>[Véŕsîöñ %1 ŀôŕé]</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>[Lîçéñçés ŀôŕé]</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>[Tákés éfféçt át thé ñéxt sîgñ-îñ. Émptý: %1. ŀôŕéɱ îƥšûɱ ðôļôŕ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>[Táŕvélöçk Séttîñgs ŀôŕéɱ îƥ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>[Táŕvélöçk çöûñts áñöñýmöûs ûságé (öpéñéd, çöññéçtéd). Tûŕñ ît öff îñ Séttîñgs. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>[Sîgñ thîs Máç îñ tö ýöûŕ Ñétwöŕk ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>[Ýöûŕ Dévîçés ŕéáçh éáçh öthéŕ dîŕéçtlý, áñd öñlý théîŕ tŕáffîç tákés thé láñé. Thé ŕést öf ýöûŕ îñtéŕñét stáýs ás ît îs. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ]</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>[Sîgñ îñ… ŀôŕé]</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>[Thé kéýçháîñ îs löçkéd. Táŕvélöçk göés öñ bý îtsélf öñçé ît îs ûñlöçkéd. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀô]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>[Çödé %1 ŀôŕ]</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>[Áskîñg föŕ á çödé… ŀôŕéɱ îƥ]</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>[Áppŕövéd. Çöññéçtîñg thîs Máç… ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>[Sîgñ îñ thîs Máç ŀôŕéɱ î]</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>[Öñ thé págé thát öpéñéd, sîgñ îñ áñd týpé thîs çödé. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ]</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>[Wáîtîñg föŕ áppŕövál át %1 ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>[Öpéñ thé sîgñ-îñ págé ŀôŕéɱ îƥš]</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>[Gét á ñéw çödé ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>[Çáñçél ŀôŕ]</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>[Ñö bŕöwséŕ çöûld bé öpéñéd héŕé. Öpéñ thîs áddŕéss öñ áñý dévîçé, sîgñ îñ áñd týpé thîs çödé. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>[Sîgñ îñ tö Táŕvélöçk ŀôŕéɱ îƥ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>[Çöññéçtîñg ŀôŕé]</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>[Îñ pŕögŕéss ŀôŕéɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>[Shöw Táŕvélöçk ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>[Dîsçöññéçt ŀôŕé]</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>[Çöññéçt ŀôŕ]</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>[Sîgñ îñ… ŀôŕé]</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>[Séttîñgs… ŀôŕé]</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>[Qûît ŀô]</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>[Táŕvélöçk, çöññéçtéd ŀôŕéɱ îƥ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>[Çöññéçtéd ŀôŕé]</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>[Çöññéçtîñg… ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>[Dîsçöññéçtîñg… ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>[Dîsçöññéçtéd ŀôŕéɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>[Thé tûññél séŕvîçé&apos;s áñswéŕ hás thé wŕöñg föŕm. ŀôŕéɱ îƥšûɱ ðôļôŕ š]</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>[Thé tûññél séŕvîçé îs ñöt ŕûññîñg. ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>[TÁŔVÉLÖÇK_TÛÑÑÉL_ÖWÑÉŔ ñámés ñö ûséŕ öf thîs çömpûtéŕ. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ ]</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>[Thé tûññél séŕvîçé îs ŕûñ bý áñöthéŕ ûséŕ (%1), sö thé çlîéñt télls ît ñöthîñg. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ]</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>[çáñçélléd ŀôŕé]</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>[bád ÛŔL ŀôŕ]</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>[Thé ŕéqûést tîméd öût. ŀôŕéɱ îƥš]</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>[ûñsûppöŕtéd ÛŔL ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>[Á séŕvéŕ wîth thé spéçîfîéd höstñámé çöûld ñöt bé föûñd. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ å]</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>[Çöûld ñöt çöññéçt tö thé séŕvéŕ. ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>[Thé ñétwöŕk çöññéçtîöñ wás löst. ŀôŕéɱ îƥšûɱ ð]</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>[töö máñý HTTP ŕédîŕéçts ŀôŕéɱ îƥšû]</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>[Thé Îñtéŕñét çöññéçtîöñ áppéáŕs tö bé öfflîñé. ŀôŕéɱ îƥšûɱ ðôļôŕ š]</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>[Thé séŕvéŕ ŕétûŕñéd á bád ŕéspöñsé. ŀôŕéɱ îƥšûɱ ðô]</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>[ŕésöûŕçé éxçééds máxîmûm sîžé ŀôŕéɱ îƥšûɱ]</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>[Áñ SSL éŕŕöŕ hás öççûŕŕéd áñd á séçûŕé çöññéçtîöñ tö thé séŕvéŕ çáññöt bé mádé. ŀôŕéɱ îƥšûɱ ðôļôŕ šîţ åɱéţ ŀôŕéɱ]</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>[Áñ ûñkñöwñ éŕŕöŕ öççûŕŕéd. ŀôŕéɱ îƥšûɱ]</translation>
    </message>
</context>
</TS>
