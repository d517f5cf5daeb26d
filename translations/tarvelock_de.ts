<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>Geräteadresse dieses Mac kopieren</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>Geräteadresse %1, kopieren</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>Der Vorgang konnte nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>Das Panel ist nicht erreichbar. Prüfe deine Internetverbindung und versuche es erneut.</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>macOS hat den Tunnel nicht gestartet: %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>Die Anmeldung wurde im Browser abgelehnt.</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>Der Code ist abgelaufen, bevor er bestätigt wurde. Hol dir einen neuen Code und versuche es erneut.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Code kopieren</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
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
        <translation>Aufruf: tarvelock [--snapshot SZENE AUSGABE [--dark]]

Verbindet diesen Computer mit dem privaten Mesh-Netzwerk seines Besitzers. Ohne Argumente
läuft es im Infobereich: Es meldet sich beim Panel an, bewahrt die Gerätezugangsdaten im
Geheimnisspeicher des Desktops auf, startet und stoppt den Tunnel über den Tunneldienst und
zeigt die Geräte und Dienste des Netzwerks in einem Fenster, das unter seinem Symbol
aufklappt. Läuft der Client des Benutzers bereits, öffnet ein zweiter Start dessen Fenster
und endet.

Optionen:
  --snapshot SZENE AUSGABE  eine Ansicht mit eingebauten Beispieldaten in die PNG-Datei
                            AUSGABE zeichnen und beenden, ohne Bildschirm; SZENE ist
                            signed-out, disconnected, sign-in, settings oder etwas anderes
                            für die verbundene Ansicht
  --dark                    den Schnappschuss im dunklen Erscheinungsbild zeichnen
  --help                    diese Hilfe ausgeben und beenden
  --version                 die Version ausgeben und beenden

Umgebung:
  TARVELOCK_TUNNEL_BUS=system  den Tunneldienst auf dem Systembus statt auf dem
                               Sitzungsbus erreichen
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>Die Anfrage enthält einen Header, der nicht gesendet werden kann.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>Der Tunneldienst ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>Der Tunneldienst wurde beendet, bevor die Aktivierung abgeschlossen war.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>Die VPN-Konfiguration wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>Der Tunneldienst hat für die gespeicherte Konfiguration keine ID genannt.</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>Der Tunneldienst hat die Konfiguration unter einer anderen ID gespeichert.</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>Der Tunneldienst hat mit einer anderen Konfiguration geantwortet.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>Die VPN-Konfiguration wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>Die Antwort des Providers ist zu groß.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>Die Antwort des Providers konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>Die Nachricht ist zu groß.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>Die Antwort des Providers hat die falsche Form.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil sie nicht das richtige Format haben.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>Die Daten konnten nicht gelesen werden, weil sie fehlen.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direkt</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>Weitergeleitet</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>Klicken, um die Adresse von %1 zu kopieren</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>%1 von %2</numerusform>
            <numerusform>%1 von %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>Schlüsselbundfehler %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>Noch keine anderen Geräte. Füge eines über die Konsole hinzu.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Dienste</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>Noch keine Dienste, die du öffnen kannst.</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>Keine Geräte oder Dienste passen.</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>Schalte Tarvelock ein, um deine Geräte und Dienste zu erreichen.</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>Netzwerkerweiterung von Tarvelock erlauben</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>Öffne Systemeinstellungen → Allgemein → Anmeldeobjekte &amp; Erweiterungen → Netzwerkerweiterungen und schalte Tarvelock ein.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Systemeinstellungen öffnen</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>Die Netzwerkerweiterung konnte nicht installiert werden: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>Tarvelock öffnen</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>Diesen Mac mit dem Netzwerk verbinden</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>Konsole im Browser öffnen</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Angemeldet</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>Verbinde dich, um zu sehen, wer</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>Dieser Mac ist in keinem Netzwerk</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>Das Panel hat mit %1 geantwortet.</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>Adresse kopieren</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>DNS-Namen kopieren</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Link kopieren</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>Der Geheimnisspeicher hat nicht innerhalb von %1 ms geantwortet.</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>Kein Geheimnisspeicher verfügbar: %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>Der Geheimnisspeicher ist gesperrt.</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>Aus: Andere Geräte können keine Verbindungen zu diesem Mac öffnen.</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>Verbinde dich, um das zu ändern.</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>Nur, dass die App geöffnet, angemeldet, verbunden oder getrennt wurde, mit App- und macOS-Version. Niemals Namen, Adressen oder Datenverkehr.</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>Dieser Build sendet keine Nutzungsstatistik.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>Eingehende Verbindungen erlauben</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>Tarvelock bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>Anonyme Nutzungsstatistik teilen</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>Panel-URL (Debug)</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>Panel-URL</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>Bedingungen</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>Gilt ab der nächsten Anmeldung. Leer: %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Tarvelock-Einstellungen</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>Tarvelock zählt anonym die Nutzung (geöffnet, verbunden). Du kannst das in den Einstellungen ausschalten.</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>Diesen Mac in deinem Netzwerk anmelden</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>Deine Geräte erreichen sich direkt, und nur ihr Datenverkehr nimmt diese Spur. Der Rest deines Internets bleibt, wie er ist.</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Anmelden …</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>Der Schlüsselbund ist gesperrt. Tarvelock macht von selbst weiter, sobald er entsperrt ist.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>Code wird angefordert …</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>Bestätigt. Dieser Mac wird verbunden …</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>Diesen Mac anmelden</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>Melde dich auf der geöffneten Seite an und gib diesen Code ein.</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>Warten auf Bestätigung bei %1</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>Anmeldeseite öffnen</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>Neuen Code holen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>Hier konnte kein Browser geöffnet werden. Öffnen Sie diese Adresse auf einem beliebigen Gerät, melden Sie sich an und geben Sie diesen Code ein.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>Bei Tarvelock anmelden</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>In Arbeit</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>Tarvelock zeigen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Anmelden …</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock, verbunden</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Verbinden …</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Trennen …</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>Die Antwort des Tunneldienstes hat die falsche Form.</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>Der Tunneldienst läuft nicht.</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER nennt keinen Benutzer dieses Computers.</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>Der Tunneldienst wird von einem anderen Benutzer (%1) ausgeführt, daher teilt der Client ihm nichts mit.</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>ungültige URL</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Die Zeit für die Anfrage ist abgelaufen.</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>nicht unterstützte URL</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>Es wurde kein Server mit dem angegebenen Hostnamen gefunden.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>Es konnte keine Verbindung zum Server hergestellt werden.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>Die Netzwerkverbindung wurde unterbrochen.</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>zu viele HTTP-Weiterleitungen</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>Die Internetverbindung scheint offline zu sein.</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>Der Server hat eine ungültige Antwort gesendet.</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>Ressource überschreitet die maximale Größe</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>Ein SSL-Fehler ist aufgetreten, eine sichere Verbindung zum Server ist nicht möglich.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
</context>
</TS>
