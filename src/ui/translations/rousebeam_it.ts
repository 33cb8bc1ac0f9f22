<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Errore di controllo dell’intervallo</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Dimensione del pacchetto eccessiva.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Non tutti i byte sono stati inviati.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Non è possibile salvare un a capo nel nome di un computer o in un valore</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Non è possibile salvare un «=» nel nome di una chiave</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Impossibile trovare la cartella del programma in esecuzione</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Errore sconosciuto</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossibile scrivere in %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Errore socket # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Errore dell’applicazione</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Eccezione %1 nel modulo %2 in %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Trova macchine</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Indirizzi interrogati</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Macchine trovate</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Indirizzo MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Salvata come</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Ferma</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Usa</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Compila i campi della finestra con la macchina scelta, senza salvarla</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Interrogazione delle reti locali…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Interrogati %1 indirizzi su %2; %3 hanno risposto.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>La ricerca non è riuscita: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Tutti gli indirizzi sono stati interrogati; %1 hanno risposto.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 hanno risposto, ma non tutti gli indirizzi sono stati interrogati.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Nessuna interfaccia di rete ha una rete IPv4, quindi non c’è nulla da cercare.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 non è stata interrogata: la sua interfaccia %2 è disattivata.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 non è stata interrogata: ha più indirizzi di quanti se ne possano interrogare uno per uno.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 indirizzi di %2 non sono stati interrogati: la tabella dei vicini di questo computer è piena.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 indirizzi di %2 non hanno risposto in tempo.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Fermata: %1 indirizzi di %2 non sono stati interrogati.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Cerca di nuovo</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 è sveglia: %2 su %3 ha risposto a un ping %4 s fa.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 è sveglia: %2 su %3 ha risposto a una sonda %4 s fa.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 è sveglia: %2 su %3 ha risposto %4 s fa.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>la sua sottorete %1 è una rete dietro il router %2; solo un computer di quella rete può vederne le macchine.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>la sua sottorete %1 non è in nessuna rete di questo computer; salvare l’indirizzo di broadcast della rete in cui si trova.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>non c’è alcun percorso verso %1; controllare la connessione di rete di questo computer.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>la sua sottorete %1 non indica alcun host reperibile; controllare il nome o salvare un indirizzo.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>la sua sottorete %1 non indica alcun host reperibile (%2); controllare il nome o salvare un indirizzo.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>la sua sottorete %1 non è stata risolta in tempo; verrà richiesta di nuovo a breve.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>questo computer la stava ancora cercando su %1; verrà richiesta di nuovo a breve.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>l’interfaccia di rete %1 è disattivata; collegarla alla sua rete.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>la sua rete non è stata interrogata in tempo; verrà richiesta di nuovo a breve.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>la sua sottorete %1 è un indirizzo IPv6 e vengono controllate solo reti IPv4; salvare l’indirizzo di broadcast della sua rete IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>la sua rete %1 è troppo grande per essere interrogata indirizzo per indirizzo; salvare la sottorete di una rete più piccola.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>il suo indirizzo MAC non è leggibile; correggerlo e salvarlo.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>nessuna risposta è arrivata in tempo; verrà richiesta di nuovo a breve.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 dorme: nulla ha risposto da %2 dietro il router %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 dorme: nulla con il suo indirizzo MAC ha risposto su %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Impossibile dire se %1 è sveglia: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>il broadcast limitato</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>il broadcast diretto di %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>un singolo host di %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>un indirizzo dietro il router %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>un indirizzo di questo computer</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>un gruppo multicast IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Inviato a %1 porta %2, verso cui non c’è alcun percorso da qui.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Inviato a %1 porta %2 tramite %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Attenzione: 255.255.255.255 esce solo da %1. Per raggiungere un’altra rete, salvare il suo indirizzo di broadcast come sottorete: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Attenzione: %1 è dietro il router %2, che deve inoltrare il risveglio. Consentirgli di far passare i broadcast diretti, oppure inoltrare una porta alla macchina.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>È partito verso %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Attenzione: nessuno ha risposto per %1 su %2, quindi il risveglio non è mai partito: una macchina che dorme non risponde per alcun indirizzo.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Salvare l’indirizzo di broadcast della sua rete come sottorete: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>in attesa di %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 è sveglia (dopo %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 non ha risposto entro 2 minuti</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Motivi più probabili: il risveglio non è abilitato nel suo firmware o per la sua scheda di rete, non è alimentata, oppure il risveglio non ha raggiunto la sua rete (vedere gli avvisi del risveglio).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Errore</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Occorre compilare sia l’indirizzo MAC sia la sottorete</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Rimuovere davvero questo elemento?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Risveglia</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Aggiungi/Aggiorna</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identificativo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Indirizzo MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Sottorete</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Trova macchine nelle reti locali</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Trova macchine</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Stato</translation>
    </message>
</context>
</TS>
