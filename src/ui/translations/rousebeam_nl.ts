<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Fout bij bereikcontrole</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Pakket is te groot.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Niet alle bytes zijn verzonden.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Een regeleinde kan niet worden opgeslagen in een computernaam of waarde</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Een ‘=’ kan niet worden opgeslagen in een sleutelnaam</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>De map van het actieve programma kan niet worden gevonden</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Onbekende fout</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Kan niet schrijven naar %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Socketfout # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Toepassingsfout</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Uitzondering %1 in module %2 op %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Machines zoeken</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Gevraagde adressen</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Gevonden machines</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adres</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-adres</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Opgeslagen als</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Gebruiken</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Vult de velden van het venster met de gekozen machine, zonder die op te slaan</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>De lokale netwerken worden gevraagd…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>%1 van %2 adressen gevraagd; %3 hebben geantwoord.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Het zoeken is mislukt: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Alle adressen zijn gevraagd; %1 hebben geantwoord.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 hebben geantwoord, maar niet alle adressen zijn gevraagd.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Geen enkele netwerkinterface heeft een IPv4-netwerk, dus er valt niets te zoeken.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 is niet gevraagd: de interface %2 is uitgeschakeld.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 is niet gevraagd: het heeft meer adressen dan er een voor een gevraagd kunnen worden.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 adressen van %2 zijn niet gevraagd: de burentabel van deze computer is vol.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 adressen van %2 hebben niet op tijd geantwoord.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Gestopt: %1 adressen van %2 zijn niet gevraagd.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Opnieuw zoeken</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 is wakker: %2 op %3 beantwoordde %4 s geleden een ping.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 is wakker: %2 op %3 beantwoordde %4 s geleden een testbericht.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 is wakker: %2 op %3 antwoordde %4 s geleden.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>het subnet %1 is een netwerk achter de router %2; alleen een computer in dat netwerk kan de machines daar zien.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>het subnet %1 ligt in geen enkel netwerk van deze computer; sla het broadcastadres op van het netwerk waarin de machine zich bevindt.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>er is geen route naar %1; controleer de netwerkverbinding van deze computer.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>het subnet %1 noemt geen vindbare host; controleer de naam of sla een adres op.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>het subnet %1 noemt geen vindbare host (%2); controleer de naam of sla een adres op.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>het subnet %1 is niet op tijd opgezocht; er wordt zo weer gevraagd.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>deze computer was op %1 nog naar de machine aan het vragen; er wordt zo weer gevraagd.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>de netwerkinterface %1 is uitgeschakeld; verbind deze met het netwerk.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>het netwerk is niet op tijd gevraagd; er wordt zo weer gevraagd.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>het subnet %1 is een IPv6-adres en alleen IPv4-netwerken worden gecontroleerd; sla het broadcastadres van het IPv4-netwerk op.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>het netwerk %1 is te groot om adres voor adres te vragen; sla een subnet van een kleiner netwerk op.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>het MAC-adres is onleesbaar; verbeter het en sla het op.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>er kwam niet op tijd een antwoord; er wordt zo weer gevraagd.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 slaapt: niets antwoordde vanaf %2 achter de router %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 slaapt: niets met dit MAC-adres antwoordde op %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Niet te zeggen of %1 wakker is: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>de beperkte broadcast</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>de gerichte broadcast van %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>één host op %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>een adres achter de router %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>een adres van deze computer</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>een IPv6-multicastgroep</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Verzonden naar %1 poort %2, waarheen vanaf hier geen route is.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Verzonden naar %1 poort %2 via %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Waarschuwing: 255.255.255.255 gaat alleen via %1 naar buiten. Sla het broadcastadres van een ander netwerk op als subnet om dat te bereiken: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Waarschuwing: %1 ligt achter de router %2, die het wekbericht moet doorsturen. Laat die gerichte broadcasts doorlaten, of stuur een poort door naar de machine.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Het is vertrokken naar %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Waarschuwing: niemand antwoordde voor %1 op %2, dus het wekbericht is nooit vertrokken: een slapende machine antwoordt voor geen enkel adres.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Sla het broadcastadres van het netwerk op als subnet: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>wachten op %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 is wakker (na %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 heeft niet binnen 2 minuten geantwoord</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Meest waarschijnlijke oorzaken: wekken is niet ingeschakeld in de firmware of voor de netwerkkaart, de machine heeft geen stroom, of het wekbericht heeft het netwerk niet bereikt (zie de waarschuwingen bij het wekken).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Fout</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Zowel het MAC-adres als het subnet moeten worden ingevuld</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bevestigen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Weet u zeker dat u dit item wilt verwijderen?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Wekken</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Toevoegen/Bijwerken</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Naam</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Verwijderen</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-adres</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnet</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Machines zoeken in de lokale netwerken</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Machines zoeken</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
