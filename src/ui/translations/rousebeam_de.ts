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
</context>
</TS>
