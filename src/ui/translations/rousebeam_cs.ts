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
</context>
</TS>
