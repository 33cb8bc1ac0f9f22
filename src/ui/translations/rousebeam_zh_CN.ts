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
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>查找计算机</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>已询问的地址</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>找到的计算机</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>保存名称</translation>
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
        <translation>用所选计算机填写窗口中的字段，但不保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>正在询问本地网络…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>已询问 %2 个地址中的 %1 个；%3 个已应答。</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>查找失败：%1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>已询问全部地址；%1 个已应答。</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 个已应答，但并非所有地址都已询问。</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>没有任何网络接口拥有 IPv4 网络，因此无可查找。</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>未询问 %1：其接口 %2 已停用。</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>未询问 %1：其地址数量过多，无法逐个询问。</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%2 中有 %1 个地址未询问：本机的邻居表已满。</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%2 中有 %1 个地址未及时应答。</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>已停止：%2 中有 %1 个地址未询问。</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>重新查找</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 已唤醒：%3 上的 %2 在 %4 秒前应答了 ping。</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 已唤醒：%3 上的 %2 在 %4 秒前应答了探测。</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 已唤醒：%3 上的 %2 在 %4 秒前应答。</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>其子网 %1 是路由器 %2 后面的网络；只有该网络中的计算机才能看到其中的计算机。</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>其子网 %1 不在本机的任何网络中；请保存它所在网络的广播地址。</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>没有通往 %1 的路由；请检查本机的网络连接。</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>其子网 %1 未指向任何可找到的主机；请检查名称，或保存一个地址。</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>其子网 %1 未指向任何可找到的主机（%2）；请检查名称，或保存一个地址。</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>其子网 %1 未能及时解析；稍后将再次询问。</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>本机仍在 %1 上询问它；稍后将再次询问。</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>网络接口 %1 已停用；请将其连接到网络。</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>其网络未能及时询问；稍后将再次询问。</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>其子网 %1 是 IPv6 地址，而只检查 IPv4 网络；请保存其 IPv4 网络的广播地址。</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>其网络 %1 太大，无法逐个地址询问；请保存较小网络的子网。</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>无法读取其 MAC 地址；请更正后保存。</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>未及时收到应答；稍后将再次询问。</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 处于睡眠状态：路由器 %3 后面的 %2 没有应答。</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 处于睡眠状态：%2（%3）上没有任何带其 MAC 地址的设备应答。</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>无法判断 %1 是否已唤醒：%2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>受限广播</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>%1 的定向广播</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>%1 上的单个主机</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>路由器 %1 后面的地址</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>本机的地址</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>IPv6 组播组</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>已发送到 %1 端口 %2，但从这里没有通往该处的路由。</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>已通过 %3 发送到 %1 端口 %2：%4。</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>警告：255.255.255.255 只会从 %1 发出。要到达其他网络，请将其广播地址保存为子网：%2。</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>警告：%1 位于路由器 %2 后面，该路由器必须转发唤醒包。请允许它转发定向广播，或将一个端口转发到该计算机。</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>已发往 %1（%2）。</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>警告：%2 上没有设备为 %1 应答，因此唤醒包从未发出：处于睡眠状态的计算机不会为任何地址应答。</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>请将其网络的广播地址保存为子网：%1。</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>正在等待 %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 秒</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 已唤醒（%2 秒后）</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 在 2 分钟内未应答</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>最可能的原因：其固件或网卡未启用唤醒功能、未通电，或唤醒包未到达其网络（请参阅唤醒时的警告）。</translation>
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
    <message>
        <source>Find machines on the local networks</source>
        <translation>在本地网络中查找计算机</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>查找计算机</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
</context>
</TS>
