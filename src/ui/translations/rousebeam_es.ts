<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Error de comprobación de rango</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Tamaño de paquete demasiado grande.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>No se enviaron todos los bytes.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>No se puede guardar un salto de línea en un nombre de equipo ni en un valor</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>No se puede guardar un «=» en un nombre de clave</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>No se encuentra la carpeta del programa en ejecución</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Error de socket # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Error de la aplicación</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Excepción %1 en el módulo %2 en %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Buscar equipos</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Direcciones consultadas</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Equipos encontrados</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Dirección MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Guardado como</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Rellena los campos de la ventana con el equipo elegido, sin guardarlo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Consultando las redes locales…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>Consultadas %1 de %2 direcciones; %3 respondieron.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>La búsqueda falló: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Se consultaron todas las direcciones; %1 respondieron.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 respondieron, pero no se consultaron todas las direcciones.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Ninguna interfaz de red tiene una red IPv4, así que no hay nada que buscar.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 no se consultó: su interfaz %2 está desactivada.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 no se consultó: tiene más direcciones de las que se pueden consultar una a una.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 direcciones de %2 no se consultaron: la tabla de vecinos de este equipo está llena.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 direcciones de %2 no respondieron a tiempo.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Detenido: %1 direcciones de %2 no se consultaron.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Buscar de nuevo</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 está despierto: %2 en %3 respondió a un ping hace %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 está despierto: %2 en %3 respondió a una sonda hace %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 está despierto: %2 en %3 respondió hace %4 s.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>su subred %1 es una red detrás del router %2; solo un equipo de esa red puede ver sus equipos.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>su subred %1 no está en ninguna red de este equipo; guarde la dirección de difusión de la red en la que está.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>no hay ruta hacia %1; compruebe la conexión de red de este equipo.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>su subred %1 no nombra ningún host localizable; compruebe el nombre o guarde una dirección.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>su subred %1 no nombra ningún host localizable (%2); compruebe el nombre o guarde una dirección.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>su subred %1 no se resolvió a tiempo; se volverá a consultar en breve.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>este equipo aún lo estaba buscando en %1; se volverá a consultar en breve.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>la interfaz de red %1 está desactivada; conéctela a su red.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>su red no se consultó a tiempo; se volverá a consultar en breve.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>su subred %1 es una dirección IPv6 y solo se comprueban redes IPv4; guarde la dirección de difusión de su red IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>su red %1 es demasiado grande para consultarla dirección por dirección; guarde la subred de una red más pequeña.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>su dirección MAC no se puede leer; corríjala y guárdela.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>no llegó ninguna respuesta a tiempo; se volverá a consultar en breve.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 está dormido: nada respondió desde %2 detrás del router %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 está dormido: nada con su dirección MAC respondió en %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>No se puede saber si %1 está despierto: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>la difusión limitada</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>la difusión dirigida de %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>un único host de %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>una dirección detrás del router %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>una dirección de este equipo</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>un grupo de multidifusión IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Enviado a %1 puerto %2, al que no hay ruta desde aquí.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Enviado a %1 puerto %2 por %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Advertencia: 255.255.255.255 sale solo por %1. Para llegar a otra red, guarde su dirección de difusión como subred: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Advertencia: %1 está detrás del router %2, que debe reenviar el despertar. Permita que pasen las difusiones dirigidas o redirija un puerto al equipo.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Salió hacia %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Advertencia: nadie respondió por %1 en %2, así que el despertar nunca salió: un equipo dormido no responde por ninguna dirección.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Guarde la dirección de difusión de su red como subred: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>esperando a %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 está despierto (tras %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 no respondió en 2 minutos</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Razones más probables: el despertar no está activado en su firmware o en su tarjeta de red, no tiene corriente o el despertar no llegó a su red (vea las advertencias del despertar).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>Debe rellenar tanto la dirección MAC como la subred</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>¿Está seguro de que desea eliminar este elemento?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Despertar</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Añadir/Actualizar</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identificador</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Dirección MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Subred</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Buscar equipos en las redes locales</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Buscar equipos</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
</TS>
