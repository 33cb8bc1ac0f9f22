<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>範囲チェック エラーです。</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>パケット サイズが大きすぎます。</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>一部のバイトが送信されませんでした。</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>コンピューター名や値には改行を保存できません。</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>キー名には「=」を保存できません。</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>実行中のプログラムのフォルダーが見つかりません。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>不明なエラーです。</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 に書き込めません。</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>ソケット エラー # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>アプリケーション エラー</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>モジュール %2 の %3 で例外 %1 が発生しました。</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>マシンを探す</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>問い合わせたアドレス</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>見つかったマシン</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC アドレス</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>保存名</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>使用</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>選んだマシンをウィンドウの欄に入力します (保存はしません)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>ローカル ネットワークに問い合わせています…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>%2 個中 %1 個のアドレスに問い合わせました。%3 台が応答しました。</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>検索に失敗しました: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>すべてのアドレスに問い合わせました。%1 台が応答しました。</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 台が応答しましたが、問い合わせていないアドレスがあります。</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>IPv4 ネットワークを持つネットワーク インターフェイスがないため、検索するものがありません。</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 には問い合わせていません: インターフェイス %2 が無効です。</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 には問い合わせていません: 一つずつ問い合わせるにはアドレスが多すぎます。</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%2 の %1 個のアドレスに問い合わせていません: このコンピューターの近隣テーブルがいっぱいです。</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%2 の %1 個のアドレスが時間内に応答しませんでした。</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>停止しました: %2 の %1 個のアドレスに問い合わせていません。</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>再検索</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 は起動しています: %3 上の %2 が %4 秒前に ping に応答しました。</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 は起動しています: %3 上の %2 が %4 秒前に調査パケットに応答しました。</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 は起動しています: %3 上の %2 が %4 秒前に応答しました。</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>サブネット %1 はルーター %2 の先のネットワークです。そのネットワーク上のコンピューターからしかマシンを確認できません。</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>サブネット %1 はこのコンピューターのどのネットワークにもありません。マシンがあるネットワークのブロードキャスト アドレスを保存してください。</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>%1 への経路がありません。このコンピューターのネットワーク接続を確認してください。</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>サブネット %1 は見つかるホストを指していません。名前を確認するか、アドレスを保存してください。</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>サブネット %1 は見つかるホストを指していません (%2)。名前を確認するか、アドレスを保存してください。</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>サブネット %1 の名前解決が時間内に終わりませんでした。まもなく再度問い合わせます。</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>このコンピューターはまだ %1 で問い合わせ中でした。まもなく再度問い合わせます。</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>ネットワーク インターフェイス %1 が無効です。ネットワークに接続してください。</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>ネットワークに時間内に問い合わせられませんでした。まもなく再度問い合わせます。</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>サブネット %1 は IPv6 アドレスですが、確認するのは IPv4 ネットワークだけです。IPv4 ネットワークのブロードキャスト アドレスを保存してください。</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>ネットワーク %1 は大きすぎて一つずつ問い合わせられません。より小さいネットワークのサブネットを保存してください。</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>MAC アドレスを読み取れません。修正して保存してください。</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>時間内に応答がありませんでした。まもなく再度問い合わせます。</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 はスリープ中です: ルーター %3 の先の %2 から応答がありません。</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 はスリープ中です: %2 (%3) でその MAC アドレスからの応答がありません。</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>%1 が起動しているかどうか分かりません: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>リミテッド ブロードキャスト</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>%1 のディレクテッド ブロードキャスト</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>%1 上の単一ホスト</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>ルーター %1 の先のアドレス</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>このコンピューターのアドレス</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>IPv6 マルチキャスト グループ</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>%1 のポート %2 に送信しましたが、ここからの経路がありません。</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>%1 のポート %2 に %3 経由で送信しました: %4。</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>警告: 255.255.255.255 は %1 からしか出ていきません。別のネットワークに届けるには、そのブロードキャスト アドレスをサブネットとして保存してください: %2。</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>警告: %1 はルーター %2 の先にあり、ルーターが起動パケットを転送する必要があります。ディレクテッド ブロードキャストを通すか、マシンへのポート転送を設定してください。</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>%1 (%2) 宛てに送出されました。</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>警告: %2 上で %1 に応答するものがなく、起動パケットは送出されませんでした。スリープ中のマシンはどのアドレスにも応答しません。</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>そのネットワークのブロードキャスト アドレスをサブネットとして保存してください: %1。</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>%1 を待っています…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 秒</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 が起動しました (%2 秒後)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 は 2 分以内に応答しませんでした</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>考えられる主な原因: ファームウェアまたはネットワーク カードで起動が有効になっていない、電源が入っていない、または起動パケットがそのネットワークに届いていない (起動時の警告を参照)。</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>MAC アドレスとサブネットの両方を入力してください。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>この項目を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>起動</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>追加/更新</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC アドレス</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>サブネット</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>ローカル ネットワーク上のマシンを探す</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>マシンを探す</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状態</translation>
    </message>
</context>
</TS>
