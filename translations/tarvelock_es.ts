<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>Copiar la dirección de Dispositivo de este Mac</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>Dirección de Dispositivo %1, copiar</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>No se ha podido completar la operación.</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>No se puede contactar con el Panel. Comprueba tu conexión a internet y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>macOS no ha iniciado el túnel: %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>El inicio de sesión se ha denegado en el navegador.</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>El código ha caducado antes de aprobarse. Obtén un código nuevo y vuelve a intentarlo.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Se ha cancelado la operación.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>Copiar el código</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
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
        <translation>Uso: tarvelock [--snapshot ESCENA SALIDA [--dark]]

Une este ordenador a la Red mallada privada de su propietario. Sin argumentos se ejecuta en
la bandeja: inicia sesión en el Panel, guarda las credenciales del dispositivo en el almacén
de secretos del escritorio, inicia y detiene el túnel mediante el servicio de túnel, y muestra
los Dispositivos y Servicios de la Red en una ventana que se despliega desde su icono. Si el
cliente del usuario ya está en marcha, un segundo inicio abre su ventana y termina.

Opciones:
  --snapshot ESCENA SALIDA  dibujar una vista con datos de ejemplo integrados en el archivo
                            PNG SALIDA y salir, sin pantalla; ESCENA es signed-out,
                            disconnected, sign-in, settings o cualquier otro valor para
                            la vista conectada
  --dark                    dibujar la captura con la apariencia oscura
  --help                    mostrar esta ayuda y salir
  --version                 mostrar la versión y salir

Entorno:
  TARVELOCK_TUNNEL_BUS=system  contactar con el servicio de túnel en el bus del sistema en
                               lugar del bus de sesión
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>La solicitud tiene una cabecera que no se puede enviar.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>No se puede contactar con el servicio de túnel: %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>El servicio de túnel se ha detenido antes de terminar la activación.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>La configuración de VPN no se ha guardado.</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>El servicio de túnel no ha dado ningún identificador para la configuración guardada.</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>El servicio de túnel ha guardado la configuración con otro identificador.</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>El servicio de túnel ha respondido con otra configuración.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>La configuración de VPN no se ha guardado.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>La respuesta del proveedor es demasiado grande.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>No se ha podido leer la respuesta del proveedor.</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>El mensaje es demasiado grande.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>La respuesta del proveedor no tiene la forma correcta.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>No se han podido leer los datos porque no tienen el formato correcto.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>No se han podido leer los datos porque faltan.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>En línea</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Directa</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>Retransmitida</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>Haz clic para copiar la dirección de %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>Buscar</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>%1 de %2</numerusform>
            <numerusform>%1 de %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>Error del llavero %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>Dispositivos</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>Aún no hay otros Dispositivos. Añade uno desde la consola.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Servicios</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>Aún no hay Servicios que puedas abrir.</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>Ningún Dispositivo ni Servicio coincide.</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>Activa Tarvelock para llegar a tus Dispositivos y Servicios.</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>Permitir la extensión de red de Tarvelock</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>Abre Ajustes del Sistema → General → Ítems de inicio y extensiones → Extensiones de red y activa Tarvelock.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir Ajustes del Sistema</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>No se ha podido instalar la extensión de red: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>Abrir Tarvelock</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>Conectar este Mac a la Red</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>Abrir la consola en tu navegador</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Sesión iniciada</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Sin sesión iniciada</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>Conéctate para ver quién</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>Este Mac no está en ninguna Red</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>El Panel ha respondido %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>Copiar dirección</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>Copiar nombre DNS</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copiar enlace</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>El almacén de secretos no ha respondido en %1 ms.</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>No hay ningún almacén de secretos disponible: %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>El almacén de secretos está bloqueado.</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>Abrir %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>Desactivado: otros Dispositivos no pueden abrir conexiones con este Mac.</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>Conéctate para cambiarlo.</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>Solo que la app se abrió, inició sesión, se conectó o se desconectó, con la versión de la app y de macOS. Nunca nombres, direcciones ni tráfico.</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>Esta compilación no envía estadísticas de uso.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>Permitir conexiones entrantes</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>Abrir Tarvelock al iniciar sesión</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>Compartir estadísticas de uso anónimas</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>URL del Panel (depuración)</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>URL del Panel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>Condiciones</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Correo</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licencias</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>Se aplica en el próximo inicio de sesión. Vacío: %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Ajustes de Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>Tarvelock cuenta el uso de forma anónima (abierto, conectado). Desactívalo en Ajustes.</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>Inicia sesión con este Mac en tu Red</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>Tus Dispositivos se comunican directamente y solo su tráfico va por este carril. El resto de tu internet sigue igual.</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Iniciar sesión…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>El llavero está bloqueado. Tarvelock continúa por sí solo en cuanto se desbloquee.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>Código %1</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>Pidiendo un código…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>Aprobado. Conectando este Mac…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>Iniciar sesión con este Mac</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>En la página que se ha abierto, inicia sesión y escribe este código.</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>Esperando la aprobación en %1</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>Abrir la página de inicio de sesión</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>Obtener un código nuevo</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>No se pudo abrir ningún navegador aquí. Abre esta dirección en cualquier dispositivo, inicia sesión y escribe este código.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>Iniciar sesión en Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>En curso</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>Mostrar Tarvelock</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Desconectar</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Iniciar sesión…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock, conectado</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>Conectando…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>Desconectando…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>La respuesta del servicio de túnel no tiene la forma correcta.</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>El servicio de túnel no se está ejecutando.</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER no indica ningún usuario de este ordenador.</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>El servicio de túnel lo ejecuta otro usuario (%1), así que el cliente no le comunica nada.</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>URL incorrecta</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Se ha agotado el tiempo de espera de la solicitud.</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>URL no admitida</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>No se ha encontrado ningún servidor con el nombre de host indicado.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>No se ha podido conectar con el servidor.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>Se ha perdido la conexión de red.</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>demasiadas redirecciones HTTP</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>Parece que no hay conexión a internet.</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>El servidor ha devuelto una respuesta incorrecta.</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>el recurso supera el tamaño máximo</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>Se ha producido un error de SSL y no se puede establecer una conexión segura con el servidor.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Se ha producido un error desconocido.</translation>
    </message>
</context>
</TS>
