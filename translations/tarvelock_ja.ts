<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>tarvelock::AddressChip</name>
    <message>
        <source>Copy this Mac&apos;s Device address</source>
        <translation>このMacのデバイスアドレスをコピー</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>Device address %1, copy</source>
        <translation>デバイスアドレス %1、コピー</translation>
    </message>
</context>
<context>
    <name>tarvelock::AppModel</name>
    <message>
        <source>The operation couldn&apos;t be completed.</source>
        <translation>操作を完了できませんでした。</translation>
    </message>
    <message>
        <source>Cannot reach the Panel. Check your internet connection and try again.</source>
        <translation>パネルに接続できません。インターネット接続を確認して、もう一度お試しください。</translation>
    </message>
    <message>
        <source>macOS did not start the tunnel: %1</source>
        <translation>macOSはトンネルを開始しませんでした: %1</translation>
    </message>
    <message>
        <source>The sign-in was denied in the browser.</source>
        <translation>ブラウザでサインインが拒否されました。</translation>
    </message>
    <message>
        <source>The code expired before it was approved. Get a new code and try again.</source>
        <translation>承認される前にコードの有効期限が切れました。新しいコードを取得して、もう一度お試しください。</translation>
    </message>
</context>
<context>
    <name>tarvelock::CancellationError</name>
    <message>
        <source>The operation was cancelled.</source>
        <translation>操作はキャンセルされました。</translation>
    </message>
</context>
<context>
    <name>tarvelock::CodeCopy</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy the code</source>
        <translation>コードをコピー</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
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
        <translation>使い方: tarvelock [--snapshot シーン 出力 [--dark]]

このコンピュータを所有者のプライベートなメッシュネットワークに参加させます。引数なしで
起動するとトレイで動作し、パネルにサインインし、デバイスの認証情報をデスクトップの
シークレットストアに保管し、トンネルサービスを通じてトンネルを開始・停止し、ネット
ワークのデバイスとサービスをアイコンから開くウィンドウに表示します。ユーザーの
クライアントがすでに動いているときは、2回目の起動でそのウィンドウを開いて終了します。

オプション:
  --snapshot シーン 出力  組み込みのサンプルデータで画面を1つPNGファイル「出力」に描画し、
                          ディスプレイなしで終了します。シーンは signed-out、
                          disconnected、sign-in、settings、それ以外は接続済みの画面です
  --dark                  スナップショットをダークモードで描画します
  --help                  このヘルプを表示して終了します
  --version               バージョンを表示して終了します

環境変数:
  TARVELOCK_TUNNEL_BUS=system  セッションバスではなくシステムバスでトンネルサービスに
                               接続します
</translation>
    </message>
</context>
<context>
    <name>tarvelock::CurlHttpSession</name>
    <message>
        <source>The request has a header that cannot be sent.</source>
        <translation>リクエストに送信できないヘッダーがあります。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusSystemExtensionRequest</name>
    <message>
        <source>The tunnel service could not be reached: %1</source>
        <translation>トンネルサービスに接続できませんでした: %1</translation>
    </message>
    <message>
        <source>The tunnel service stopped before the activation finished.</source>
        <translation>有効化が終わる前にトンネルサービスが停止しました。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderManager</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>VPN構成が保存されていません。</translation>
    </message>
    <message>
        <source>The tunnel service gave no id for the saved configuration.</source>
        <translation>保存された構成のIDをトンネルサービスが返しませんでした。</translation>
    </message>
    <message>
        <source>The tunnel service saved the configuration under another id.</source>
        <translation>トンネルサービスが構成を別のIDで保存しました。</translation>
    </message>
    <message>
        <source>The tunnel service answered with another configuration.</source>
        <translation>トンネルサービスが別の構成で応答しました。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DBusTunnelProviderSession</name>
    <message>
        <source>The VPN configuration has not been saved.</source>
        <translation>VPN構成が保存されていません。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer is too large.</source>
        <translation>プロバイダの応答が大きすぎます。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer could not be read.</source>
        <translation>プロバイダの応答を読み取れませんでした。</translation>
    </message>
    <message>
        <source>The message is too large.</source>
        <translation>メッセージが大きすぎます。</translation>
    </message>
    <message>
        <source>The provider&apos;s answer has the wrong form.</source>
        <translation>プロバイダの応答の形式が正しくありません。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DecodingError</name>
    <message>
        <source>The data couldn’t be read because it isn’t in the correct format.</source>
        <translation>データの形式が正しくないため、読み込めませんでした。</translation>
    </message>
    <message>
        <source>The data couldn’t be read because it is missing.</source>
        <translation>データが見つからないため、読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>tarvelock::DeviceRow</name>
    <message>
        <source>Offline</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>オンライン</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>直接</translation>
    </message>
    <message>
        <source>Relayed</source>
        <translation>中継</translation>
    </message>
    <message>
        <source>Click to copy %1&apos;s address</source>
        <translation>クリックして%1のアドレスをコピー</translation>
    </message>
</context>
<context>
    <name>tarvelock::FindLine</name>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2</source>
        <translation>
            <numerusform>%1 / %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarvelock::KeychainError</name>
    <message>
        <source>Keychain error %1</source>
        <translation>キーチェーンエラー %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelBody</name>
    <message>
        <source>Devices</source>
        <translation>デバイス</translation>
    </message>
    <message>
        <source>No other Devices yet. Add one from the console.</source>
        <translation>ほかのデバイスはまだありません。コンソールから追加してください。</translation>
    </message>
    <message>
        <source>Services</source>
        <translation>サービス</translation>
    </message>
    <message>
        <source>No Services you can open yet.</source>
        <translation>開けるサービスはまだありません。</translation>
    </message>
    <message>
        <source>No Devices or Services match.</source>
        <translation>一致するデバイスやサービスはありません。</translation>
    </message>
    <message>
        <source>Turn Tarvelock on to reach your Devices and Services.</source>
        <translation>デバイスとサービスに接続するには、Tarvelockをオンにしてください。</translation>
    </message>
    <message>
        <source>Allow Tarvelock&apos;s network extension</source>
        <translation>Tarvelockのネットワーク機能拡張を許可</translation>
    </message>
    <message>
        <source>Open System Settings → General → Login Items &amp; Extensions → Network Extensions and turn Tarvelock on.</source>
        <translation>システム設定 → 一般 → ログイン項目と機能拡張 → ネットワーク機能拡張 を開き、Tarvelockをオンにしてください。</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>システム設定を開く</translation>
    </message>
    <message>
        <source>The network extension could not be installed: %1</source>
        <translation>ネットワーク機能拡張をインストールできませんでした: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelFooter</name>
    <message>
        <source>Sign out</source>
        <translation>サインアウト</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelHeader</name>
    <message>
        <source>Open Tarvelock</source>
        <translation>Tarvelockを開く</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connect this Mac to the Network</source>
        <translation>このMacをネットワークに接続</translation>
    </message>
    <message>
        <source>Open the console in your browser</source>
        <translation>ブラウザでコンソールを開く</translation>
    </message>
    <message>
        <source>Signed in</source>
        <translation>サインイン済み</translation>
    </message>
    <message>
        <source>Not signed in</source>
        <translation>未サインイン</translation>
    </message>
    <message>
        <source>Connect to see who</source>
        <translation>接続するとユーザーが表示されます</translation>
    </message>
    <message>
        <source>This Mac is not on a Network</source>
        <translation>このMacはネットワークに参加していません</translation>
    </message>
</context>
<context>
    <name>tarvelock::PanelProblem</name>
    <message>
        <source>The Panel answered %1.</source>
        <translation>パネルの応答: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::RowMenu</name>
    <message>
        <source>Copy Address</source>
        <translation>アドレスをコピー</translation>
    </message>
    <message>
        <source>Copy DNS Name</source>
        <translation>DNS名をコピー</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Copy Link</source>
        <translation>リンクをコピー</translation>
    </message>
</context>
<context>
    <name>tarvelock::SecretServiceKeychain</name>
    <message>
        <source>The secret store did not answer within %1 ms.</source>
        <translation>シークレットストアが%1ミリ秒以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>No secret store is available: %1</source>
        <translation>利用できるシークレットストアがありません: %1</translation>
    </message>
    <message>
        <source>The secret store is locked.</source>
        <translation>シークレットストアはロックされています。</translation>
    </message>
</context>
<context>
    <name>tarvelock::ServiceRow</name>
    <message>
        <source>Open %1</source>
        <translation>%1を開く</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsView</name>
    <message>
        <source>Off: other Devices cannot open connections to this Mac.</source>
        <translation>オフ: ほかのデバイスはこのMacへの接続を開けません。</translation>
    </message>
    <message>
        <source>Connect to change this.</source>
        <translation>変更するには接続してください。</translation>
    </message>
    <message>
        <source>Only that the app opened, signed in, connected or disconnected, with the app and macOS version. Never names, addresses or traffic.</source>
        <translation>アプリが起動、サインイン、接続、切断したことと、アプリとmacOSのバージョンだけです。名前、アドレス、通信内容は送りません。</translation>
    </message>
    <message>
        <source>This build sends no usage statistics.</source>
        <translation>このビルドは利用状況を送信しません。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Allow incoming connections</source>
        <translation>着信接続を許可</translation>
    </message>
    <message>
        <source>Open Tarvelock at login</source>
        <translation>ログイン時にTarvelockを開く</translation>
    </message>
    <message>
        <source>Share anonymous usage statistics</source>
        <translation>匿名の利用状況を共有</translation>
    </message>
    <message>
        <source>Panel URL (debug)</source>
        <translation>パネルのURL（デバッグ）</translation>
    </message>
    <message>
        <source>Panel URL</source>
        <translation>パネルのURL</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>プライバシー</translation>
    </message>
    <message>
        <source>Terms</source>
        <translation>利用規約</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>Licences</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Takes effect at the next sign-in. Empty: %1.</source>
        <translation>次回のサインインから有効です。空欄の場合: %1</translation>
    </message>
</context>
<context>
    <name>tarvelock::SettingsWindow</name>
    <message>
        <source>Tarvelock Settings</source>
        <translation>Tarvelockの設定</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInBlock</name>
    <message>
        <source>Tarvelock counts anonymous usage (opened, connected). Turn it off in Settings.</source>
        <translation>Tarvelockは匿名で利用状況（起動、接続）を集計します。設定でオフにできます。</translation>
    </message>
    <message>
        <source>Sign this Mac in to your Network</source>
        <translation>このMacをネットワークにサインイン</translation>
    </message>
    <message>
        <source>Your Devices reach each other directly, and only their traffic takes the lane. The rest of your internet stays as it is.</source>
        <translation>デバイス同士が直接つながり、その通信だけがこの経路を通ります。それ以外のインターネット通信はそのままです。</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>サインイン…</translation>
    </message>
    <message>
        <source>The keychain is locked. Tarvelock goes on by itself once it is unlocked.</source>
        <translation>キーチェーンがロックされています。ロックが解除されると、Tarvelock は自動的に続行します。</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInView</name>
    <message>
        <source>Code %1</source>
        <translation>コード %1</translation>
    </message>
    <message>
        <source>Asking for a code…</source>
        <translation>コードを要求しています…</translation>
    </message>
    <message>
        <source>Approved. Connecting this Mac…</source>
        <translation>承認されました。このMacを接続しています…</translation>
    </message>
    <message>
        <source>Sign in this Mac</source>
        <translation>このMacをサインイン</translation>
    </message>
    <message>
        <source>On the page that opened, sign in and type this code.</source>
        <translation>開いたページでサインインし、このコードを入力してください。</translation>
    </message>
    <message>
        <source>Waiting for approval at %1</source>
        <translation>%1での承認を待っています</translation>
    </message>
    <message>
        <source>Open the sign-in page</source>
        <translation>サインインページを開く</translation>
    </message>
    <message>
        <source>Get a new code</source>
        <translation>新しいコードを取得</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>No browser could be opened here. Open this address on any device, sign in and type this code.</source>
        <translation>ここではブラウザーを開けませんでした。任意のデバイスでこのアドレスを開き、サインインしてこのコードを入力してください。</translation>
    </message>
</context>
<context>
    <name>tarvelock::SignInWindow</name>
    <message>
        <source>Sign in to Tarvelock</source>
        <translation>Tarvelockにサインイン</translation>
    </message>
</context>
<context>
    <name>tarvelock::SkeletonRows</name>
    <message>
        <source>Connecting</source>
        <translation>接続中</translation>
    </message>
</context>
<context>
    <name>tarvelock::Spinner</name>
    <message>
        <source>In progress</source>
        <translation>処理中</translation>
    </message>
</context>
<context>
    <name>tarvelock::TrayItem</name>
    <message>
        <source>Show Tarvelock</source>
        <translation>Tarvelockを表示</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Sign in…</source>
        <translation>サインイン…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>設定…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Tarvelock, connected</source>
        <translation>Tarvelock、接続済み</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelIndicator</name>
    <message>
        <source>Connected</source>
        <translation>接続済み</translation>
    </message>
    <message>
        <source>Connecting…</source>
        <translation>接続中…</translation>
    </message>
    <message>
        <source>Disconnecting…</source>
        <translation>切断中…</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceBus</name>
    <message>
        <source>The tunnel service&apos;s answer has the wrong form.</source>
        <translation>トンネルサービスの応答の形式が正しくありません。</translation>
    </message>
</context>
<context>
    <name>tarvelock::TunnelServiceOwner</name>
    <message>
        <source>The tunnel service is not running.</source>
        <translation>トンネルサービスが実行されていません。</translation>
    </message>
    <message>
        <source>TARVELOCK_TUNNEL_OWNER names no user of this computer.</source>
        <translation>TARVELOCK_TUNNEL_OWNER はこのコンピュータのユーザーを指定していません。</translation>
    </message>
    <message>
        <source>The tunnel service is run by another user (%1), so the client tells it nothing.</source>
        <translation>トンネルサービスは別のユーザー（%1）が実行しているため、クライアントは何も渡しません。</translation>
    </message>
</context>
<context>
    <name>tarvelock::URLError</name>
    <message>
        <source>cancelled</source>
        <translation>キャンセルされました</translation>
    </message>
    <message>
        <source>bad URL</source>
        <translation>不正なURL</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>リクエストがタイムアウトしました。</translation>
    </message>
    <message>
        <source>unsupported URL</source>
        <translation>サポートされていないURL</translation>
    </message>
    <message>
        <source>A server with the specified hostname could not be found.</source>
        <translation>指定されたホスト名のサーバが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Could not connect to the server.</source>
        <translation>サーバに接続できませんでした。</translation>
    </message>
    <message>
        <source>The network connection was lost.</source>
        <translation>ネットワーク接続が切れました。</translation>
    </message>
    <message>
        <source>too many HTTP redirects</source>
        <translation>HTTPリダイレクトが多すぎます</translation>
    </message>
    <message>
        <source>The Internet connection appears to be offline.</source>
        <translation>インターネット接続がオフラインのようです。</translation>
    </message>
    <message>
        <source>The server returned a bad response.</source>
        <translation>サーバから不正な応答が返されました。</translation>
    </message>
    <message>
        <source>resource exceeds maximum size</source>
        <translation>リソースが最大サイズを超えています</translation>
    </message>
    <message>
        <source>An SSL error has occurred and a secure connection to the server cannot be made.</source>
        <translation>SSLエラーが起きたため、サーバに安全に接続できません。</translation>
    </message>
    <message>
        <source>An unknown error occurred.</source>
        <translation>不明なエラーが起きました。</translation>
    </message>
</context>
</TS>
