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
</context>
</TS>
