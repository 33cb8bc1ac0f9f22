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
</context>
</TS>
