<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Błąd sprawdzania zakresu</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Pakiet jest za duży.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nie wysłano wszystkich bajtów.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Nie można zapisać podziału wiersza w nazwie komputera ani w wartości</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Nie można zapisać znaku „=” w nazwie klucza</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Nie można odnaleźć folderu uruchomionego programu</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nie można zapisać pliku %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Błąd gniazda # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Błąd aplikacji</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Wyjątek %1 w module %2 pod adresem %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Znajdź komputery</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Odpytane adresy</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Znalezione komputery</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nazwa</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adres MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Zapisany jako</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Użyj</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Wypełnia pola okna danymi wybranego komputera, nie zapisując go</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Odpytywanie sieci lokalnych…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Odpytano %1 z %2 adresów; odpowiedziało: %3.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Wyszukiwanie nie powiodło się: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Odpytano wszystkie adresy; odpowiedziało: %1.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>Odpowiedziało: %1, ale nie wszystkie adresy zostały odpytane.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Żaden interfejs sieciowy nie ma sieci IPv4, więc nie ma czego przeszukiwać.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>Sieć %1 nie została odpytana: jej interfejs %2 jest wyłączony.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>Sieć %1 nie została odpytana: ma więcej adresów, niż można odpytać po kolei.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>Nie odpytano adresów sieci %2 (%1): tablica sąsiadów tego komputera jest pełna.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>Adresy sieci %2 bez odpowiedzi na czas: %1.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Zatrzymano: nie odpytano adresów sieci %2 (%1).</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Szukaj ponownie</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 działa: %2 na %3 odpowiedział na ping %4 s temu.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 działa: %2 na %3 odpowiedział na sondę %4 s temu.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 działa: %2 na %3 odpowiedział %4 s temu.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>jego podsieć %1 to sieć za routerem %2; tylko komputer w tamtej sieci widzi jej komputery.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>jego podsieć %1 nie należy do żadnej sieci tego komputera; zapisz adres rozgłoszeniowy sieci, w której się znajduje.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>brak trasy do %1; sprawdź połączenie sieciowe tego komputera.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>jego podsieć %1 nie wskazuje żadnego hosta, którego da się znaleźć; sprawdź nazwę albo zapisz adres.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>jego podsieć %1 nie wskazuje żadnego hosta, którego da się znaleźć (%2); sprawdź nazwę albo zapisz adres.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>jego podsieć %1 nie została rozwiązana na czas; wkrótce nastąpi ponowne zapytanie.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>ten komputer wciąż go szukał na %1; wkrótce nastąpi ponowne zapytanie.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>interfejs sieciowy %1 jest wyłączony; podłącz go do jego sieci.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>jego sieć nie została odpytana na czas; wkrótce nastąpi ponowne zapytanie.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>jego podsieć %1 to adres IPv6, a sprawdzane są tylko sieci IPv4; zapisz adres rozgłoszeniowy jego sieci IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>jego sieć %1 jest zbyt duża, by odpytywać adres po adresie; zapisz podsieć mniejszej sieci.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>nie można odczytać jego adresu MAC; popraw go i zapisz.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>odpowiedź nie nadeszła na czas; wkrótce nastąpi ponowne zapytanie.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 śpi: nic nie odpowiedziało z %2 za routerem %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 śpi: nic z jego adresem MAC nie odpowiedziało na %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Nie można stwierdzić, czy %1 działa: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>ograniczone rozgłoszenie</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>ukierunkowane rozgłoszenie sieci %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>pojedynczy host w %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>adres za routerem %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>adres tego komputera</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>grupa multicastowa IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Wysłano do %1, port %2, dokąd stąd nie prowadzi żadna trasa.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Wysłano do %1, port %2, przez %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Ostrzeżenie: 255.255.255.255 wychodzi tylko przez %1. Aby dotrzeć do innej sieci, zapisz jej adres rozgłoszeniowy jako podsieć: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Ostrzeżenie: %1 jest za routerem %2, który musi przekazać sygnał wybudzenia. Pozwól mu przepuszczać ukierunkowane rozgłoszenia albo przekieruj port do komputera.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Wysłano do %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Ostrzeżenie: nikt nie odpowiedział za %1 na %2, więc sygnał wybudzenia nie został wysłany: uśpiony komputer nie odpowiada za żaden adres.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Zapisz adres rozgłoszeniowy jego sieci jako podsieć: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>oczekiwanie na %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 działa (po %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 nie odpowiedział w ciągu 2 minut</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Najbardziej prawdopodobne przyczyny: wybudzanie nie jest włączone w jego oprogramowaniu układowym lub dla karty sieciowej, nie ma zasilania albo sygnał wybudzenia nie dotarł do jego sieci (zobacz ostrzeżenia wybudzenia).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Należy wypełnić zarówno adres MAC, jak i podsieć</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Czy na pewno chcesz usunąć ten element?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Wybudź</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Dodaj/Aktualizuj</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identyfikator</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adres MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Podsieć</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Znajdź komputery w sieciach lokalnych</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Znajdź komputery</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stan</translation>
    </message>
</context>
</TS>
