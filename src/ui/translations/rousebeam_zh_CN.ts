<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>范围检查错误。</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>数据包过大。</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>未能发送全部字节。</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>计算机名称或值中不能保存换行符。</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>键名中不能保存“=”。</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>找不到正在运行的程序所在的文件夹。</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>套接字错误 # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>应用程序错误</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>模块 %2 中的 %3 处发生异常 %1。</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>必须同时填写 MAC 地址和子网。</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>确定要删除此项吗？</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>唤醒</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>添加/更新</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>子网</translation>
    </message>
</context>
</TS>
