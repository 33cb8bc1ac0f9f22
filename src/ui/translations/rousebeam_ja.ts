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
</context>
</TS>
