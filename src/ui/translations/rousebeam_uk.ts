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
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Знайти комп’ютери</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Опитані адреси</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Знайдені комп’ютери</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Ім’я</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Адреса</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-адреса</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Збережено як</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Зупинити</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Використати</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Заповнює поля вікна даними вибраного комп’ютера, не зберігаючи його</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Опитування локальних мереж…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Опитано адрес: %1 з %2; відповіли: %3.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>Пошук не вдався: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Опитано всі адреси; відповіли: %1.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>Відповіли: %1, але опитано не всі адреси.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Жоден мережевий інтерфейс не має мережі IPv4, тож шукати ніде.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>Мережу %1 не опитано: її інтерфейс %2 вимкнено.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>Мережу %1 не опитано: у ній більше адрес, ніж можна опитати по одній.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>Не опитано адрес мережі %2: %1 — таблиця сусідів цього комп’ютера заповнена.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>Не відповіли вчасно адрес мережі %2: %1.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Зупинено: не опитано адрес мережі %2: %1.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Шукати знову</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 працює: %2 на %3 відповів на ping %4 с тому.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 працює: %2 на %3 відповів на пробний запит %4 с тому.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 працює: %2 на %3 відповів %4 с тому.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>його підмережа %1 — це мережа за маршрутизатором %2; її комп’ютери бачить лише комп’ютер із тієї мережі.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>його підмережа %1 не входить до жодної мережі цього комп’ютера; збережіть широкомовну адресу мережі, в якій він перебуває.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>маршруту до %1 немає; перевірте мережеве з’єднання цього комп’ютера.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>його підмережа %1 не вказує на жоден доступний вузол; перевірте ім’я або збережіть адресу.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>його підмережа %1 не вказує на жоден доступний вузол (%2); перевірте ім’я або збережіть адресу.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>ім’я підмережі %1 не вдалося розв’язати вчасно; незабаром буде новий запит.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>цей комп’ютер ще шукав його на %1; незабаром буде новий запит.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>мережевий інтерфейс %1 вимкнено; під’єднайте його до мережі.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>його мережу не опитано вчасно; незабаром буде новий запит.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>його підмережа %1 — адреса IPv6, а перевіряються лише мережі IPv4; збережіть широкомовну адресу його мережі IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>його мережа %1 завелика, щоб опитувати її адресу за адресою; збережіть підмережу меншої мережі.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>його MAC-адресу неможливо прочитати; виправте і збережіть її.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>відповідь не надійшла вчасно; незабаром буде новий запит.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 спить: від %2 за маршрутизатором %3 відповіді немає.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 спить: на %2 (%3) ніщо з його MAC-адресою не відповіло.</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Неможливо визначити, чи працює %1: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>обмежене широкомовлення</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>спрямоване широкомовлення мережі %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>окремий вузол у %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>адреса за маршрутизатором %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>адреса цього комп’ютера</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>група багатоадресного розсилання IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Надіслано на %1, порт %2, але звідси туди немає маршруту.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Надіслано на %1, порт %2, через %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Попередження: 255.255.255.255 виходить лише через %1. Щоб досягти іншої мережі, збережіть її широкомовну адресу як підмережу: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Попередження: %1 перебуває за маршрутизатором %2, який має переслати сигнал пробудження. Дозвольте йому пропускати спрямоване широкомовлення або перенаправте порт на комп’ютер.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Вийшло на %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Попередження: за %1 на %2 ніхто не відповів, тож сигнал пробудження так і не вийшов: сплячий комп’ютер не відповідає за жодну адресу.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Збережіть широкомовну адресу його мережі як підмережу: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>очікування %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 с</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 працює (через %2 с)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 не відповів протягом 2 хвилин</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Найімовірніші причини: пробудження не ввімкнено в його мікропрограмі чи для мережевої карти, він не має живлення, або сигнал пробудження не дійшов до його мережі (див. попередження щодо пробудження).</translation>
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
    <message>
        <source>Find machines on the local networks</source>
        <translation>Знайти комп’ютери в локальних мережах</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Знайти комп’ютери</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Стан</translation>
    </message>
</context>
</TS>
