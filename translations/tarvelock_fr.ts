<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>Copier l’adresse d’Appareil de ce Mac</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>Adresse d’Appareil %1, copier</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>L’opération n’a pas pu être menée à bien.</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>Impossible de joindre le Panel. Vérifiez votre connexion Internet et réessayez.</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>macOS n’a pas démarré le tunnel : %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>L’identification a été refusée dans le navigateur.</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>Le code a expiré avant d’être approuvé. Demandez un nouveau code et réessayez.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>L’opération a été annulée.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Copier le code</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copié</translation>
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
        <translation>Utilisation : tarvelock [--snapshot SCÈNE SORTIE [--dark]]

Relie cet ordinateur au Réseau maillé privé de son propriétaire. Sans argument, il s’exécute
dans la zone de notification : il s’identifie auprès du Panel, garde les identifiants de l’appareil
dans le coffre à secrets du bureau, démarre et arrête le tunnel par le service de tunnel, et
montre les Appareils et Services du Réseau dans une fenêtre qui se déroule sous son icône.
Si le client de l’utilisateur tourne déjà, un second lancement ouvre sa fenêtre et s’arrête.

Options :
  --snapshot SCÈNE SORTIE  dessiner une vue avec des données d’exemple intégrées dans le
                           fichier PNG SORTIE et quitter, sans écran ; SCÈNE vaut
                           signed-out, disconnected, sign-in, settings, ou toute autre
                           valeur pour la vue connectée
  --dark                   dessiner la capture dans l’apparence sombre
  --help                   afficher cette aide et quitter
  --version                afficher la version et quitter

Environnement :
  TARVELOCK_TUNNEL_BUS=system  joindre le service de tunnel sur le bus système plutôt
                               que sur le bus de session
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>La requête contient un en-tête qui ne peut pas être envoyé.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>Impossible de joindre le service de tunnel : %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>Le service de tunnel s’est arrêté avant la fin de l’activation.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>La configuration VPN n’a pas été enregistrée.</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>Le service de tunnel n’a donné aucun identifiant pour la configuration enregistrée.</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>Le service de tunnel a enregistré la configuration sous un autre identifiant.</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>Le service de tunnel a répondu avec une autre configuration.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>La configuration VPN n’a pas été enregistrée.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>La réponse du fournisseur est trop volumineuse.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>La réponse du fournisseur n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>Le message est trop volumineux.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>La réponse du fournisseur n’a pas la bonne forme.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>Les données n’ont pas pu être lues car leur format est incorrect.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>Les données n’ont pas pu être lues car elles sont absentes.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>Hors ligne</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En ligne</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>Relayé</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>Cliquez pour copier l’adresse de %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>%1 sur %2</numerusform>
            <numerusform>%1 sur %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>Erreur du trousseau %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>Appareils</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>Aucun autre Appareil pour l’instant. Ajoutez-en un depuis la console.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Services</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>Aucun Service à ouvrir pour l’instant.</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>Aucun Appareil ni Service ne correspond.</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>Activez Tarvelock pour joindre vos Appareils et Services.</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>Autoriser l’extension réseau de Tarvelock</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>Ouvrez Réglages Système → Général → Ouverture et extensions → Extensions réseau et activez Tarvelock.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Ouvrir Réglages Système</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>L’extension réseau n’a pas pu être installée : %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>Fermer la session</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>Ouvrir Tarvelock</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>Connecter ce Mac au Réseau</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>Ouvrir la console dans votre navigateur</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Identifié</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Non identifié</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>Connectez-vous pour voir qui</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>Ce Mac n’est sur aucun Réseau</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>Le Panel a répondu %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>Copier l’adresse</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>Copier le nom DNS</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copier le lien</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>Le coffre à secrets n’a pas répondu en %1 ms.</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>Aucun coffre à secrets disponible : %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>Le coffre à secrets est verrouillé.</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>Ouvrir %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>Désactivé : les autres Appareils ne peuvent pas ouvrir de connexion vers ce Mac.</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>Connectez-vous pour modifier ce réglage.</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>Seulement que l’app s’est ouverte, identifiée, connectée ou déconnectée, avec la version de l’app et de macOS. Jamais de noms, d’adresses ni de trafic.</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>Cette version n’envoie aucune statistique d’utilisation.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>Autoriser les connexions entrantes</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>Ouvrir Tarvelock à l’ouverture de session</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>Partager des statistiques d’utilisation anonymes</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>URL du Panel (débogage)</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>URL du Panel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Confidentialité</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>Prend effet à la prochaine identification. Vide : %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Réglages de Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>Tarvelock compte l’utilisation de façon anonyme (ouvert, connecté). Désactivez-le dans les Réglages.</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>Identifiez ce Mac sur votre Réseau</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>Vos Appareils se joignent directement, et seul leur trafic emprunte cette voie. Le reste de votre Internet ne change pas.</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>S’identifier…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>Le trousseau est verrouillé. Tarvelock reprend de lui-même dès qu’il est déverrouillé.</translation>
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
        <translation>Demande d’un code…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>Approuvé. Connexion de ce Mac…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>Identifier ce Mac</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>Sur la page qui s’est ouverte, identifiez-vous et saisissez ce code.</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>En attente d’approbation sur %1</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>Ouvrir la page d’identification</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>Obtenir un nouveau code</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>Aucun navigateur n’a pu être ouvert ici. Ouvrez cette adresse sur n’importe quel appareil, connectez-vous et saisissez ce code.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>S’identifier sur Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>En cours</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>Afficher Tarvelock</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Déconnecter</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connecter</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>S’identifier…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Réglages…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock, connecté</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>Connecté</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Connexion…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Déconnexion…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>La réponse du service de tunnel n’a pas la bonne forme.</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>Le service de tunnel ne fonctionne pas.</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER ne désigne aucun utilisateur de cet ordinateur.</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>Le service de tunnel est exécuté par un autre utilisateur (%1) : le client ne lui transmet rien.</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>URL incorrecte</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Le délai de la requête a expiré.</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>URL non prise en charge</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>Aucun serveur portant le nom d’hôte indiqué n’a été trouvé.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>Impossible de se connecter au serveur.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>La connexion réseau a été perdue.</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>trop de redirections HTTP</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>La connexion Internet semble interrompue.</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>Le serveur a renvoyé une réponse incorrecte.</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>la ressource dépasse la taille maximale</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>Une erreur SSL s’est produite et une connexion sécurisée au serveur est impossible.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s’est produite.</translation>
    </message>
</context>
</TS>
