<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Fehler bei der Bereichsprüfung</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Das Paket ist zu groß.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nicht alle Bytes wurden gesendet.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Ein Zeilenumbruch kann nicht in einem Rechnernamen oder Wert gespeichert werden</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Ein „=“ kann nicht in einem Schlüsselnamen gespeichert werden</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Der Ordner des laufenden Programms wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Schreiben in %1 nicht möglich</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Socket-Fehler # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Anwendungsfehler</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Ausnahme %1 in Modul %2 bei %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Rechner suchen</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Abgefragte Adressen</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Gefundene Rechner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Gespeichert als</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Überträgt den gewählten Rechner in die Felder des Fensters, ohne ihn zu speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Die lokalen Netze werden abgefragt …</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>%1 von %2 Adressen abgefragt; %3 haben geantwortet.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Die Suche ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Alle Adressen wurden abgefragt; %1 haben geantwortet.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 haben geantwortet, aber nicht alle Adressen wurden abgefragt.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Keine Netzwerkschnittstelle hat ein IPv4-Netz, daher gibt es nichts zu durchsuchen.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 wurde nicht abgefragt: Seine Schnittstelle %2 ist nicht aktiv.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 wurde nicht abgefragt: Es hat mehr Adressen, als sich einzeln abfragen lassen.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 Adressen von %2 wurden nicht abgefragt: Die Nachbartabelle dieses Computers ist voll.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 Adressen von %2 haben nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Angehalten: %1 Adressen von %2 wurden nicht abgefragt.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Erneut suchen</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 ist wach: %2 an %3 hat vor %4 s auf einen Ping geantwortet.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 ist wach: %2 an %3 hat vor %4 s auf eine Prüfanfrage geantwortet.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 ist wach: %2 an %3 hat vor %4 s geantwortet.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>sein Subnetz %1 ist ein Netz hinter dem Router %2; nur ein Computer in diesem Netz kann dessen Rechner sehen.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>sein Subnetz %1 liegt in keinem Netz dieses Computers; speichern Sie die Broadcast-Adresse des Netzes, in dem er sich befindet.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>es gibt keine Route zu %1; prüfen Sie die Netzwerkverbindung dieses Computers.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>sein Subnetz %1 benennt keinen auffindbaren Host; prüfen Sie den Namen oder speichern Sie eine Adresse.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>sein Subnetz %1 benennt keinen auffindbaren Host (%2); prüfen Sie den Namen oder speichern Sie eine Adresse.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>sein Subnetz %1 wurde nicht rechtzeitig aufgelöst; gleich wird erneut gefragt.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>dieser Computer fragte an %1 noch nach ihm; gleich wird erneut gefragt.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>die Netzwerkschnittstelle %1 ist nicht aktiv; verbinden Sie sie mit ihrem Netz.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>sein Netz wurde nicht rechtzeitig abgefragt; gleich wird erneut gefragt.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>sein Subnetz %1 ist eine IPv6-Adresse, geprüft werden nur IPv4-Netze; speichern Sie die Broadcast-Adresse seines IPv4-Netzes.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>sein Netz %1 ist zu groß, um Adresse für Adresse abgefragt zu werden; speichern Sie ein Subnetz eines kleineren Netzes.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>seine MAC-Adresse ist nicht lesbar; korrigieren und speichern Sie sie.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>es kam keine rechtzeitige Antwort; gleich wird erneut gefragt.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 schläft: Von %2 hinter dem Router %3 kam keine Antwort.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 schläft: Nichts mit seiner MAC-Adresse hat an %2 (%3) geantwortet.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Ob %1 wach ist, lässt sich nicht sagen: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>den allgemeinen Broadcast</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>den gerichteten Broadcast von %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>einen einzelnen Host in %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>eine Adresse hinter dem Router %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>eine Adresse dieses Computers</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>eine IPv6-Multicast-Gruppe</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>An %1 Port %2 gesendet, wohin es von hier aus keine Route gibt.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>An %1 Port %2 über %3 gesendet: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Warnung: 255.255.255.255 geht nur über %1 hinaus. Um ein anderes Netz zu erreichen, speichern Sie dessen Broadcast-Adresse als Subnetz: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Warnung: %1 liegt hinter dem Router %2, der das Wecksignal weiterleiten muss. Lassen Sie ihn gerichtete Broadcasts durchlassen oder leiten Sie einen Port an den Rechner weiter.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Es ging an %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Warnung: Niemand hat für %1 an %2 geantwortet, daher wurde das Wecksignal nie gesendet: Ein schlafender Rechner antwortet für keine Adresse.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Speichern Sie die Broadcast-Adresse seines Netzes als Subnetz: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>warte auf %1 …</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 ist wach (nach %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 hat nicht innerhalb von 2 Minuten geantwortet</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Wahrscheinlichste Gründe: Das Aufwecken ist in seiner Firmware oder für seine Netzwerkkarte nicht aktiviert, er hat keinen Strom, oder das Wecksignal hat sein Netz nicht erreicht (siehe die Warnungen zum Aufwecken).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>MAC-Adresse und Subnetz müssen beide ausgefüllt sein</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Möchten Sie diesen Eintrag wirklich entfernen?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Aufwecken</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Hinzufügen/Aktualisieren</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Rechnername</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-Adresse</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subnetz</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Rechner in den lokalen Netzen suchen</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Rechner suchen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
