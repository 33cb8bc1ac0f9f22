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
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Encontrar máquinas</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Endereços consultados</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Máquinas encontradas</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Endereço MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Salva como</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Usar</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Preenche os campos da janela com a máquina escolhida, sem salvá-la</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Consultando as redes locais…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>%1 de %2 endereços consultados; %3 responderam.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>A busca falhou: %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Todos os endereços foram consultados; %1 responderam.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 responderam, mas nem todos os endereços foram consultados.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Nenhuma interface de rede tem uma rede IPv4, então não há nada para buscar.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 não foi consultada: a interface %2 está desativada.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 não foi consultada: tem mais endereços do que é possível consultar um a um.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 endereços de %2 não foram consultados: a tabela de vizinhos deste computador está cheia.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 endereços de %2 não responderam a tempo.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Parado: %1 endereços de %2 não foram consultados.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Buscar novamente</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 está acordada: %2 em %3 respondeu a um ping há %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 está acordada: %2 em %3 respondeu a uma sondagem há %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 está acordada: %2 em %3 respondeu há %4 s.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>sua sub-rede %1 é uma rede atrás do roteador %2; só um computador dessa rede consegue ver as máquinas dela.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>sua sub-rede %1 não está em nenhuma rede deste computador; salve o endereço de broadcast da rede em que ela está.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>não há rota para %1; verifique a conexão de rede deste computador.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>sua sub-rede %1 não indica nenhum host encontrável; verifique o nome ou salve um endereço.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>sua sub-rede %1 não indica nenhum host encontrável (%2); verifique o nome ou salve um endereço.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>sua sub-rede %1 não foi resolvida a tempo; ela será consultada de novo em breve.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>este computador ainda a procurava em %1; ela será consultada de novo em breve.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>a interface de rede %1 está desativada; conecte-a à rede dela.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>sua rede não foi consultada a tempo; ela será consultada de novo em breve.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>sua sub-rede %1 é um endereço IPv6, e só redes IPv4 são verificadas; salve o endereço de broadcast da rede IPv4 dela.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>sua rede %1 é grande demais para ser consultada endereço por endereço; salve a sub-rede de uma rede menor.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>seu endereço MAC não pode ser lido; corrija-o e salve-o.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>nenhuma resposta chegou a tempo; ela será consultada de novo em breve.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 está dormindo: nada respondeu de %2 atrás do roteador %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 está dormindo: nada com o endereço MAC dela respondeu em %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Não é possível saber se %1 está acordada: %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>o broadcast limitado</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>o broadcast direcionado de %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>um único host de %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>um endereço atrás do roteador %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>um endereço deste computador</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>um grupo multicast IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Enviado para %1 porta %2, para o qual não há rota a partir daqui.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Enviado para %1 porta %2 por %3: %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Aviso: 255.255.255.255 sai somente por %1. Para alcançar outra rede, salve o endereço de broadcast dela como sub-rede: %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Aviso: %1 está atrás do roteador %2, que precisa encaminhar o despertar. Deixe-o passar broadcasts direcionados ou encaminhe uma porta para a máquina.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Ele saiu para %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Aviso: ninguém respondeu por %1 em %2, então o despertar nunca saiu: uma máquina dormindo não responde por nenhum endereço.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Salve o endereço de broadcast da rede dela como sub-rede: %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>aguardando %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 está acordada (após %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 não respondeu em 2 minutos</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Motivos mais prováveis: o despertar não está ativado no firmware dela ou na placa de rede, ela está sem energia, ou o despertar não alcançou a rede dela (veja os avisos do despertar).</translation>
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
    <message>
        <source>Find machines on the local networks</source>
        <translation>Encontrar máquinas nas redes locais</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Encontrar máquinas</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
