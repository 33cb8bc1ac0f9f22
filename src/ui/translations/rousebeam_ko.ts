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
        <translation>컴퓨터 찾기</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>질의한 주소</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>찾은 컴퓨터</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>주소</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC 주소</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>저장된 이름</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>중지</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>사용</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>선택한 컴퓨터로 창의 입력란을 채웁니다(저장하지 않음)</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>로컬 네트워크에 질의하는 중…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>주소 %2개 중 %1개에 질의했습니다. %3대가 응답했습니다.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>찾기에 실패했습니다: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>모든 주소에 질의했습니다. %1대가 응답했습니다.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1대가 응답했지만 질의하지 못한 주소가 있습니다.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>IPv4 네트워크가 있는 네트워크 인터페이스가 없어 찾을 대상이 없습니다.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1에 질의하지 않았습니다: 인터페이스 %2이(가) 꺼져 있습니다.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1에 질의하지 않았습니다: 하나씩 질의하기에는 주소가 너무 많습니다.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%2의 주소 %1개에 질의하지 못했습니다: 이 컴퓨터의 이웃 테이블이 가득 찼습니다.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%2의 주소 %1개가 제때 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>중지됨: %2의 주소 %1개에 질의하지 않았습니다.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>다시 찾기</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1이(가) 깨어 있습니다: %3의 %2이(가) %4초 전에 ping에 응답했습니다.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1이(가) 깨어 있습니다: %3의 %2이(가) %4초 전에 확인 요청에 응답했습니다.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1이(가) 깨어 있습니다: %3의 %2이(가) %4초 전에 응답했습니다.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>서브넷 %1은(는) 라우터 %2 뒤의 네트워크입니다. 그 네트워크에 있는 컴퓨터만 그 안의 컴퓨터를 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>서브넷 %1이(가) 이 컴퓨터의 어느 네트워크에도 없습니다. 해당 컴퓨터가 있는 네트워크의 브로드캐스트 주소를 저장하세요.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>%1(으)로 가는 경로가 없습니다. 이 컴퓨터의 네트워크 연결을 확인하세요.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>서브넷 %1이(가) 찾을 수 있는 호스트를 가리키지 않습니다. 이름을 확인하거나 주소를 저장하세요.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>서브넷 %1이(가) 찾을 수 있는 호스트를 가리키지 않습니다(%2). 이름을 확인하거나 주소를 저장하세요.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>서브넷 %1의 이름 확인이 제때 끝나지 않았습니다. 곧 다시 질의합니다.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>이 컴퓨터가 아직 %1에서 질의하는 중이었습니다. 곧 다시 질의합니다.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>네트워크 인터페이스 %1이(가) 꺼져 있습니다. 네트워크에 연결하세요.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>네트워크에 제때 질의하지 못했습니다. 곧 다시 질의합니다.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>서브넷 %1은(는) IPv6 주소이고 IPv4 네트워크만 확인합니다. IPv4 네트워크의 브로드캐스트 주소를 저장하세요.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>네트워크 %1이(가) 너무 커서 주소마다 질의할 수 없습니다. 더 작은 네트워크의 서브넷을 저장하세요.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>MAC 주소를 읽을 수 없습니다. 고친 뒤 저장하세요.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>제때 응답이 오지 않았습니다. 곧 다시 질의합니다.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1이(가) 절전 상태입니다: 라우터 %3 뒤의 %2에서 응답이 없습니다.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1이(가) 절전 상태입니다: %2(%3)에서 해당 MAC 주소로 응답한 장치가 없습니다.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>%1이(가) 깨어 있는지 알 수 없습니다: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>제한된 브로드캐스트</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>%1의 지정 브로드캐스트</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>%1의 단일 호스트</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>라우터 %1 뒤의 주소</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>이 컴퓨터의 주소</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>IPv6 멀티캐스트 그룹</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>%1 포트 %2(으)로 보냈지만 여기서 그곳으로 가는 경로가 없습니다.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>%3을(를) 통해 %1 포트 %2(으)로 보냈습니다: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>경고: 255.255.255.255는 %1(으)로만 나갑니다. 다른 네트워크에 보내려면 그 네트워크의 브로드캐스트 주소를 서브넷으로 저장하세요: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>경고: %1은(는) 라우터 %2 뒤에 있으며, 라우터가 깨우기 신호를 전달해야 합니다. 지정 브로드캐스트를 통과시키거나 컴퓨터로 포트를 전달하도록 설정하세요.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>%1(%2)(으)로 나갔습니다.</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>경고: %2에서 %1에 대해 응답한 장치가 없어 깨우기 신호가 나가지 않았습니다. 절전 중인 컴퓨터는 어떤 주소에도 응답하지 않습니다.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>해당 네트워크의 브로드캐스트 주소를 서브넷으로 저장하세요: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>%1을(를) 기다리는 중…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2초</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1이(가) 깨어났습니다(%2초 후)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1이(가) 2분 안에 응답하지 않았습니다</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>가장 가능성 높은 원인: 펌웨어나 네트워크 카드에서 깨우기가 켜져 있지 않거나, 전원이 없거나, 깨우기 신호가 해당 네트워크에 닿지 않았습니다(깨우기 경고 참조).</translation>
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
        <translation>이름</translation>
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
        <translation>로컬 네트워크에서 컴퓨터 찾기</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>컴퓨터 찾기</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>상태</translation>
    </message>
</context>
</TS>
