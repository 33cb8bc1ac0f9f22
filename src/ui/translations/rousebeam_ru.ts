<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Ошибка проверки диапазона</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Слишком большой размер пакета.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Отправлены не все байты.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Перевод строки нельзя сохранить в имени компьютера или в значении</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Символ «=» нельзя сохранить в имени ключа</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Не удалось найти папку запущенной программы</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Не удаётся выполнить запись в файл %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Ошибка сокета # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Ошибка приложения</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Исключение %1 в модуле %2 по адресу %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Необходимо заполнить и MAC-адрес, и подсеть</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Вы действительно хотите удалить этот элемент?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Разбудить</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Добавить/Обновить</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-адрес</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Подсеть</translation>
    </message>
</context>
</TS>
