<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>拷贝这台 Mac 的设备地址</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已拷贝</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>设备地址 %1，拷贝</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>无法完成该操作。</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>无法连接面板。请检查互联网连接后重试。</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>macOS 未启动隧道：%1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>已在浏览器中拒绝登录。</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>代码在获批前已过期。请获取新代码后重试。</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>操作已取消。</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>拷贝</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>拷贝代码</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>已拷贝</translation>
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
        <translation>用法：tarvelock [--snapshot 场景 输出 [--dark]]

将这台计算机加入其所有者的私有网状网络。不带参数时在托盘中运行：登录面板，
将设备凭据保存在桌面的密钥存储中，通过隧道服务启动和停止隧道，并在从其图标
下拉的窗口中显示网络的设备和服务。当用户的客户端已在运行时，再次启动会打开
其窗口并退出。

选项：
  --snapshot 场景 输出  用内置示例数据将一个视图绘制到 PNG 文件“输出”中并退出，
                        无需显示器；场景为 signed-out、disconnected、sign-in、
                        settings，其他任何值表示已连接时的视图
  --dark                以深色外观绘制快照
  --help                打印此帮助并退出
  --version             打印版本并退出

环境变量：
  TARVELOCK_TUNNEL_BUS=system  通过系统总线而不是会话总线访问隧道服务
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>请求中有无法发送的标头。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>无法连接隧道服务：%1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>隧道服务在激活完成前停止了。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>VPN 配置尚未存储。</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>隧道服务没有给出已存储配置的 ID。</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>隧道服务以另一个 ID 存储了配置。</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>隧道服务返回了另一个配置。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>VPN 配置尚未存储。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>提供者的应答过大。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>无法读取提供者的应答。</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>消息过大。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>提供者的应答格式不正确。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>未能读取数据，因为它的格式不正确。</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>未能读取数据，因为数据缺失。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直连</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>中继</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>点按以拷贝 %1 的地址</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>第 %1 个，共 %2 个</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>钥匙串错误 %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>还没有其他设备。请从控制台添加。</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>服务</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>还没有可以打开的服务。</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>没有匹配的设备或服务。</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>打开 Tarvelock 以访问你的设备和服务。</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>允许 Tarvelock 的网络扩展</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>打开“系统设置”→“通用”→“登录项与扩展”→“网络扩展”，然后打开 Tarvelock。</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>打开系统设置</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>无法安装网络扩展：%1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>打开 Tarvelock</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>将这台 Mac 连接到网络</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>在浏览器中打开控制台</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>已登录</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>未登录</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>连接后可查看用户</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>这台 Mac 不在任何网络中</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>面板返回了 %1。</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>拷贝地址</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>拷贝 DNS 名称</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>拷贝链接</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>密钥存储未在 %1 毫秒内响应。</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>没有可用的密钥存储：%1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>密钥存储已锁定。</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>打开 %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>关闭：其他设备无法打开到这台 Mac 的连接。</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>连接后才能更改。</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>仅包括 App 的打开、登录、连接或断开，以及 App 和 macOS 的版本。绝不包括名称、地址或流量。</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>此版本不发送使用统计。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>允许传入连接</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>登录时打开 Tarvelock</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>共享匿名使用统计</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>面板 URL（调试）</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>面板 URL</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>隐私</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>条款</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>电子邮件</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>许可证</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>下次登录时生效。留空：%1。</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Tarvelock 设置</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>Tarvelock 会匿名统计使用情况（打开、连接）。可在“设置”中关闭。</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>让这台 Mac 登录你的网络</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>你的设备彼此直接相连，只有它们之间的流量走这条通道。其余的互联网流量保持不变。</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>登录…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>钥匙串已锁定。解锁后，Tarvelock 会自动继续。</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>代码 %1</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>正在请求代码…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>已批准。正在连接这台 Mac…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>登录这台 Mac</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>在打开的页面上登录并输入此代码。</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>正在等待 %1 上的批准</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>打开登录页面</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>获取新代码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>无法在此处打开浏览器。请在任意设备上打开此地址，登录并输入此代码。</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>登录 Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>正在连接</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>进行中</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>显示 Tarvelock</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>登录…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock，已连接</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>正在连接…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>正在断开…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>隧道服务的应答格式不正确。</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>隧道服务未运行。</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER 未指定此计算机上的任何用户。</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>隧道服务由其他用户（%1）运行，因此客户端不会向其发送任何内容。</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>已取消</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>URL 错误</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>不支持的 URL</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>未能找到使用指定主机名的服务器。</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>未能连接到服务器。</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>网络连接已中断。</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>HTTP 重定向过多</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>互联网连接似乎已离线。</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>服务器返回了错误的应答。</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>资源超过最大大小</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>发生 SSL 错误，无法与服务器建立安全连接。</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>发生未知错误。</translation>
    </message>
</context>
</TS>
