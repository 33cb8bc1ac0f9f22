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
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Найти компьютеры</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Опрошенные адреса</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Найденные компьютеры</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-адрес</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Сохранён как</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Использовать</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Заполняет поля окна данными выбранного компьютера, не сохраняя его</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Опрос локальных сетей…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Опрошено адресов: %1 из %2; ответили: %3.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Поиск не удался: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Опрошены все адреса; ответили: %1.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>Ответили: %1, но опрошены не все адреса.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Ни у одного сетевого интерфейса нет сети IPv4, поэтому искать негде.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>Сеть %1 не опрошена: её интерфейс %2 отключён.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>Сеть %1 не опрошена: в ней больше адресов, чем можно опросить по одному.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>Не опрошено адресов сети %2: %1 — таблица соседей этого компьютера заполнена.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>Не ответили вовремя адресов сети %2: %1.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Остановлено: не опрошено адресов сети %2: %1.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Искать снова</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 работает: %2 на %3 ответил на ping %4 с назад.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 работает: %2 на %3 ответил на пробный запрос %4 с назад.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 работает: %2 на %3 ответил %4 с назад.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>его подсеть %1 — это сеть за маршрутизатором %2; её компьютеры видит только компьютер из той сети.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>его подсеть %1 не входит ни в одну сеть этого компьютера; сохраните широковещательный адрес той сети, в которой он находится.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>маршрута к %1 нет; проверьте сетевое подключение этого компьютера.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>его подсеть %1 не указывает ни на один доступный узел; проверьте имя или сохраните адрес.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>его подсеть %1 не указывает ни на один доступный узел (%2); проверьте имя или сохраните адрес.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>имя подсети %1 не удалось разрешить вовремя; скоро будет новый запрос.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>этот компьютер ещё искал его на %1; скоро будет новый запрос.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>сетевой интерфейс %1 отключён; подключите его к сети.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>его сеть не была опрошена вовремя; скоро будет новый запрос.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>его подсеть %1 — адрес IPv6, а проверяются только сети IPv4; сохраните широковещательный адрес его сети IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>его сеть %1 слишком велика, чтобы опрашивать её адрес за адресом; сохраните подсеть меньшей сети.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>его MAC-адрес не читается; исправьте и сохраните его.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>ответ не пришёл вовремя; скоро будет новый запрос.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 спит: от %2 за маршрутизатором %3 ответа нет.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 спит: на %2 (%3) ничто с его MAC-адресом не ответило.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Невозможно определить, работает ли %1: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>ограниченное широковещание</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>направленное широковещание сети %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>отдельный узел в %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>адрес за маршрутизатором %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>адрес этого компьютера</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>группа многоадресной рассылки IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Отправлено на %1, порт %2, но отсюда туда нет маршрута.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Отправлено на %1, порт %2, через %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Предупреждение: 255.255.255.255 уходит только через %1. Чтобы достичь другой сети, сохраните её широковещательный адрес как подсеть: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Предупреждение: %1 находится за маршрутизатором %2, который должен переслать сигнал пробуждения. Разрешите ему пропускать направленное широковещание или перенаправьте порт на компьютер.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Ушло на %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Предупреждение: за %1 на %2 никто не ответил, поэтому сигнал пробуждения так и не ушёл: спящий компьютер не отвечает ни за один адрес.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Сохраните широковещательный адрес его сети как подсеть: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>ожидание %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 с</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 работает (через %2 с)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 не ответил в течение 2 минут</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Наиболее вероятные причины: пробуждение не включено в его микропрограмме или для сетевой карты, у него нет питания, или сигнал пробуждения не дошёл до его сети (см. предупреждения о пробуждении).</translation>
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
    <message>
        <source>Find machines on the local networks</source>
        <translation>Найти компьютеры в локальных сетях</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Найти компьютеры</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
</context>
</TS>
