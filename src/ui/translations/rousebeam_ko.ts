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
</context>
</TS>
