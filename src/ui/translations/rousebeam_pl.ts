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
</context>
</TS>
