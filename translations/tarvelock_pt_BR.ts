<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Services</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
