<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Erro de verificação de intervalo</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Pacote grande demais.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Nem todos os bytes foram enviados.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Não é possível salvar uma quebra de linha em um nome de máquina ou valor</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Não é possível salvar um “=” em um nome de chave</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Não foi possível encontrar a pasta do programa em execução</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erro desconhecido</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Não foi possível gravar em %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Erro de soquete # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Erro do aplicativo</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Exceção %1 no módulo %2 em %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>É necessário preencher o endereço MAC e a sub-rede</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Tem certeza de que deseja remover este item?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Despertar</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Adicionar/Atualizar</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identificador</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Endereço MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Sub-rede</translation>
    </message>
</context>
</TS>
