<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>Copiar o endereço de Dispositivo deste Mac</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>Endereço de Dispositivo %1, copiar</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>Não foi possível concluir a operação.</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>Não é possível acessar o Painel. Verifique sua conexão com a internet e tente de novo.</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>O macOS não iniciou o túnel: %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>O login foi negado no navegador.</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>O código expirou antes de ser aprovado. Obtenha um novo código e tente de novo.</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>A operação foi cancelada.</translation>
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
        <translation>Copiar o código</translation>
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
        <translation>Uso: tarvelock [--snapshot CENA SAÍDA [--dark]]

Junta este computador à Rede mesh privada do seu dono. Sem argumentos, ele roda na bandeja
do sistema: faz login no Painel, guarda as credenciais do dispositivo no cofre de segredos da
área de trabalho, inicia e para o túnel pelo serviço de túnel e mostra os Dispositivos e
Serviços da Rede numa janela que se abre a partir do seu ícone. Quando o cliente do usuário
já está rodando, uma segunda execução abre a janela dele e termina.

Opções:
  --snapshot CENA SAÍDA  desenhar uma vista com dados de exemplo embutidos no arquivo PNG
                         SAÍDA e sair, sem tela; CENA é signed-out, disconnected,
                         sign-in, settings ou qualquer outro valor para a vista conectada
  --dark                 desenhar a captura na aparência escura
  --help                 mostrar esta ajuda e sair
  --version              mostrar a versão e sair

Ambiente:
  TARVELOCK_TUNNEL_BUS=system  acessar o serviço de túnel no barramento do sistema em vez
                               do barramento da sessão
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>A solicitação tem um cabeçalho que não pode ser enviado.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>Não foi possível acessar o serviço de túnel: %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>O serviço de túnel parou antes de a ativação terminar.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>A configuração de VPN não foi salva.</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>O serviço de túnel não informou um ID para a configuração salva.</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>O serviço de túnel salvou a configuração com outro ID.</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>O serviço de túnel respondeu com outra configuração.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>A configuração de VPN não foi salva.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>A resposta do provedor é grande demais.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>Não foi possível ler a resposta do provedor.</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>A mensagem é grande demais.</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>A resposta do provedor tem a forma errada.</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>Não foi possível ler os dados porque não estão no formato correto.</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>Não foi possível ler os dados porque eles estão ausentes.</translation>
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
        <translation>Direta</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>Retransmitida</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>Clique para copiar o endereço de %1</translation>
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
        <translation>Erro do chaveiro %1</translation>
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
        <translation>Nenhum outro Dispositivo ainda. Adicione um pelo console.</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>Serviços</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>Nenhum Serviço que você possa abrir ainda.</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>Nenhum Dispositivo ou Serviço corresponde.</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>Ative o Tarvelock para acessar seus Dispositivos e Serviços.</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>Permitir a extensão de rede do Tarvelock</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>Abra Ajustes do Sistema → Geral → Itens de Início e Extensões → Extensões de Rede e ative o Tarvelock.</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Abrir Ajustes do Sistema</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>Não foi possível instalar a extensão de rede: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>Sair da conta</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Encerrar</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>Abrir o Tarvelock</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>Conectar este Mac à Rede</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>Abrir o console no navegador</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>Login feito</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>Sem login</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>Conecte-se para ver quem</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>Este Mac não está em nenhuma Rede</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>O Painel respondeu %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>Copiar endereço</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>Copiar nome DNS</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>Copiar link</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>O cofre de segredos não respondeu em %1 ms.</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>Nenhum cofre de segredos disponível: %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>O cofre de segredos está bloqueado.</translation>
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
        <translation>Desativado: outros Dispositivos não podem abrir conexões com este Mac.</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>Conecte-se para mudar isso.</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>Só que o app abriu, fez login, conectou ou desconectou, com a versão do app e do macOS. Nunca nomes, endereços ou tráfego.</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>Esta versão não envia estatísticas de uso.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>Permitir conexões de entrada</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>Abrir o Tarvelock ao iniciar a sessão</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>Compartilhar estatísticas de uso anônimas</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>URL do Painel (depuração)</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>URL do Painel</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Salvar</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Privacidade</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>Termos</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>Licenças</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>Vale a partir do próximo login. Vazio: %1.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Ajustes do Tarvelock</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>O Tarvelock conta o uso de forma anônima (aberto, conectado). Desative em Ajustes.</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>Faça login com este Mac na sua Rede</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>Seus Dispositivos se alcançam diretamente, e só o tráfego deles segue por esta faixa. O resto da sua internet continua como está.</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>Fazer login…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>O chaveiro está bloqueado. O Tarvelock continua sozinho assim que ele for desbloqueado.</translation>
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
        <translation>Pedindo um código…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>Aprovado. Conectando este Mac…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>Fazer login com este Mac</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>Na página que abriu, faça login e digite este código.</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>Aguardando aprovação em %1</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>Abrir a página de login</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>Obter um novo código</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>Não foi possível abrir um navegador aqui. Abra este endereço em qualquer dispositivo, entre e digite este código.</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>Fazer login no Tarvelock</translation>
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
        <translation>Em andamento</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>Mostrar o Tarvelock</translation>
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
        <translation>Fazer login…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Ajustes…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Encerrar</translation>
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
        <translation>A resposta do serviço de túnel tem a forma errada.</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>O serviço de túnel não está em execução.</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER não indica nenhum usuário deste computador.</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>O serviço de túnel é executado por outro usuário (%1), então o cliente não lhe informa nada.</translation>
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
        <translation>URL inválida</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>A solicitação excedeu o tempo limite.</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>URL não suportada</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>Não foi encontrado nenhum servidor com o nome de host indicado.</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>Não foi possível conectar ao servidor.</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>A conexão de rede foi perdida.</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>redirecionamentos HTTP demais</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>A conexão com a internet parece estar offline.</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>O servidor retornou uma resposta inválida.</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>o recurso excede o tamanho máximo</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>Ocorreu um erro de SSL e não é possível estabelecer uma conexão segura com o servidor.</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ocorreu um erro desconhecido.</translation>
    </message>
</context>
</TS>
