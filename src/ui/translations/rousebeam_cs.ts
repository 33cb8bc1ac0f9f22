<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Chyba kontroly rozsahu</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Paket je příliš velký.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nebyly odeslány všechny bajty.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Zalomení řádku nelze uložit do názvu počítače ani do hodnoty</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Znak „=“ nelze uložit do názvu klíče</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Nelze najít složku spuštěného programu</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Nelze zapisovat do souboru %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Chyba soketu # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Chyba aplikace</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Výjimka %1 v modulu %2 na adrese %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Najít počítače</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Dotázané adresy</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Nalezené počítače</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresa</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adresa MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Uloženo jako</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zastavit</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Použít</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Vyplní pole okna vybraným počítačem, aniž by jej uložilo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Dotazování místních sítí…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Dotázáno %1 z %2 adres; odpovědělo: %3.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Hledání selhalo: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Dotázány byly všechny adresy; odpovědělo: %1.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>Odpovědělo: %1, ale ne všechny adresy byly dotázány.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Žádné síťové rozhraní nemá síť IPv4, takže není co prohledat.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>Síť %1 nebyla dotázána: její rozhraní %2 je vypnuté.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>Síť %1 nebyla dotázána: má více adres, než lze dotázat jednu po druhé.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>Adresy sítě %2 nedotázané kvůli plné tabulce sousedů tohoto počítače: %1.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>Adresy sítě %2 bez odpovědi včas: %1.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Zastaveno: nedotázané adresy sítě %2: %1.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Hledat znovu</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 je vzhůru: %2 na %3 odpověděl na ping před %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 je vzhůru: %2 na %3 odpověděl na zkušební dotaz před %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 je vzhůru: %2 na %3 odpověděl před %4 s.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>jeho podsíť %1 je síť za směrovačem %2; její počítače vidí jen počítač v té síti.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>jeho podsíť %1 neleží v žádné síti tohoto počítače; uložte adresu všesměrového vysílání sítě, ve které je.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>k %1 nevede žádná trasa; zkontrolujte síťové připojení tohoto počítače.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>jeho podsíť %1 neoznačuje žádného dohledatelného hostitele; zkontrolujte název, nebo uložte adresu.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>jeho podsíť %1 neoznačuje žádného dohledatelného hostitele (%2); zkontrolujte název, nebo uložte adresu.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>jeho podsíť %1 nebyla včas přeložena; brzy se dotaz zopakuje.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>tento počítač se na něj na %1 stále dotazoval; brzy se dotaz zopakuje.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>síťové rozhraní %1 je vypnuté; připojte ho k jeho síti.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>jeho síť nebyla včas dotázána; brzy se dotaz zopakuje.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>jeho podsíť %1 je adresa IPv6 a kontrolují se jen sítě IPv4; uložte adresu všesměrového vysílání jeho sítě IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>jeho síť %1 je příliš velká na dotazování adresu po adrese; uložte podsíť menší sítě.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>jeho adresu MAC nelze přečíst; opravte ji a uložte.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>odpověď nepřišla včas; brzy se dotaz zopakuje.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 spí: z %2 za směrovačem %3 nic neodpovědělo.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 spí: na %2 (%3) nic s jeho adresou MAC neodpovědělo.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Nelze určit, zda je %1 vzhůru: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>omezené všesměrové vysílání</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>cílené všesměrové vysílání sítě %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>jednoho hostitele v %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>adresu za směrovačem %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>adresu tohoto počítače</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>skupinu vícesměrového vysílání IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Odesláno na %1, port %2, kam odtud nevede žádná trasa.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Odesláno na %1, port %2, přes %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Upozornění: 255.255.255.255 odchází jen přes %1. Chcete-li zasáhnout jinou síť, uložte její adresu všesměrového vysílání jako podsíť: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Upozornění: %1 je za směrovačem %2, který musí probuzení předat dál. Povolte mu propouštět cílená všesměrová vysílání, nebo na počítač přesměrujte port.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Odešlo na %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Upozornění: za %1 na %2 nikdo neodpověděl, takže probuzení nikdy neodešlo: spící počítač neodpovídá za žádnou adresu.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Uložte adresu všesměrového vysílání jeho sítě jako podsíť: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>čeká se na %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 je vzhůru (po %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 neodpověděl do 2 minut</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Nejpravděpodobnější příčiny: probouzení není zapnuté ve firmwaru nebo pro síťovou kartu, počítač nemá napájení, nebo probuzení nedorazilo do jeho sítě (viz upozornění k probuzení).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Je nutné vyplnit adresu MAC i podsíť</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Opravdu chcete tuto položku odebrat?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Probudit</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Přidat/Aktualizovat</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifikátor</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Odebrat</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adresa MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Podsíť</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Najít počítače v místních sítích</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Najít počítače</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stav</translation>
    </message>
</context>
</TS>
