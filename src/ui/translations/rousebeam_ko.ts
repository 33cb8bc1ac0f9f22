<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>범위 검사 오류</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>패킷 크기가 너무 큽니다.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>일부 바이트가 전송되지 않았습니다.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>컴퓨터 이름이나 값에는 줄 바꿈을 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>키 이름에는 &quot;=&quot; 문자를 저장할 수 없습니다</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>실행 중인 프로그램의 폴더를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>알 수 없는 오류</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1에 쓸 수 없습니다</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>소켓 오류 # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>응용 프로그램 오류</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>모듈 %2의 %3에서 예외 %1이(가) 발생했습니다.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation type="unfinished">MAC 주소</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>MAC 주소와 서브넷을 모두 입력해야 합니다</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>이 항목을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>깨우기</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>추가/업데이트</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>식별자</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC 주소</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>서브넷</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
