<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Помилка перевірки діапазону</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Завеликий розмір пакета.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Надіслано не всі байти.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Розрив рядка не можна зберегти в назві комп’ютера чи в значенні</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Символ «=» не можна зберегти в назві ключа</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Не вдалося знайти теку запущеної програми</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Невідома помилка</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не вдається записати у файл %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Помилка сокета # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Помилка застосунку</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Виняток %1 у модулі %2 за адресою %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Потрібно заповнити і MAC-адресу, і підмережу</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Підтвердження</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Ви справді хочете видалити цей елемент?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Розбудити</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Додати/Оновити</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Ідентифікатор</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-адреса</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Підмережа</translation>
    </message>
</context>
</TS>
