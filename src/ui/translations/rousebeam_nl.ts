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
</context>
</TS>
