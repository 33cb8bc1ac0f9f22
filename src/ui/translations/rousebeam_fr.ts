<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ErrorDisplay</name>
    <message>
        <source>Range check error</source>
        <translation>Erreur de contrôle des limites</translation>
    </message>
    <message>
        <source>Package Size Too Big.</source>
        <translation>Paquet trop volumineux.</translation>
    </message>
    <message>
        <source>Not all bytes sent.</source>
        <translation>Certains octets n’ont pas été envoyés.</translation>
    </message>
    <message>
        <source>A line break cannot be saved in a machine name or value</source>
        <translation>Un saut de ligne ne peut pas être enregistré dans un nom de machine ou une valeur</translation>
    </message>
    <message>
        <source>An &quot;=&quot; cannot be saved in a key name</source>
        <translation>Un «&#xa0;=&#xa0;» ne peut pas être enregistré dans un nom de clé</translation>
    </message>
    <message>
        <source>Unable to find the folder of the running program</source>
        <translation>Impossible de trouver le dossier du programme en cours d’exécution</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
        <source>Socket Error # %1</source>
        <translation>Erreur de socket # %1</translation>
    </message>
</context>
<context>
    <name>StartupError</name>
    <message>
        <source>Application Error</source>
        <translation>Erreur d’application</translation>
    </message>
    <message>
        <source>Exception %1 in module %2 at %3.</source>
        <translation>Exception %1 dans le module %2 à %3.</translation>
    </message>
</context>
<context>
    <name>rousebeam::MachineFinder</name>
    <message>
        <source>Find machines</source>
        <translation>Rechercher des machines</translation>
    </message>
    <message>
        <source>Addresses asked</source>
        <translation>Adresses interrogées</translation>
    </message>
    <message>
        <source>Machines found</source>
        <translation>Machines trouvées</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adresse MAC</translation>
    </message>
    <message>
        <source>Saved as</source>
        <translation>Enregistrée sous</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Utiliser</translation>
    </message>
    <message>
        <source>Fills the window&apos;s fields with the chosen machine, without saving it</source>
        <translation>Remplit les champs de la fenêtre avec la machine choisie, sans l’enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Asking the local networks…</source>
        <translation>Interrogation des réseaux locaux…</translation>
    </message>
    <message>
        <source>Asked %1 of %2 addresses; %3 answered.</source>
        <translation>%1 adresses interrogées sur %2 ; %3 ont répondu.</translation>
    </message>
    <message>
        <source>The scan failed: %1</source>
        <translation>La recherche a échoué : %1</translation>
    </message>
    <message>
        <source>Every address was asked; %1 answered.</source>
        <translation>Toutes les adresses ont été interrogées ; %1 ont répondu.</translation>
    </message>
    <message>
        <source>%1 answered, but not every address was asked.</source>
        <translation>%1 ont répondu, mais toutes les adresses n’ont pas été interrogées.</translation>
    </message>
    <message>
        <source>No network interface has an IPv4 network, so there is nothing to scan.</source>
        <translation>Aucune interface réseau n’a de réseau IPv4 : il n’y a rien à rechercher.</translation>
    </message>
    <message>
        <source>%1 was not asked: its interface %2 is down.</source>
        <translation>%1 n’a pas été interrogé : son interface %2 est désactivée.</translation>
    </message>
    <message>
        <source>%1 was not asked: it has more addresses than can be asked one by one.</source>
        <translation>%1 n’a pas été interrogé : il compte plus d’adresses qu’on ne peut en interroger une à une.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 were not asked: this computer&apos;s neighbour table is full.</source>
        <translation>%1 adresses de %2 n’ont pas été interrogées : la table des voisins de cet ordinateur est pleine.</translation>
    </message>
    <message>
        <source>%1 addresses of %2 did not answer in time.</source>
        <translation>%1 adresses de %2 n’ont pas répondu à temps.</translation>
    </message>
    <message>
        <source>Stopped: %1 addresses of %2 were not asked.</source>
        <translation>Arrêté : %1 adresses de %2 n’ont pas été interrogées.</translation>
    </message>
    <message>
        <source>Scan again</source>
        <translation>Rechercher à nouveau</translation>
    </message>
</context>
<context>
    <name>rousebeam::StatusLine</name>
    <message>
        <source>%1 is awake: %2 on %3 answered a ping %4 s ago.</source>
        <translation>%1 est éveillée : %2 sur %3 a répondu à un ping il y a %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered a probe %4 s ago.</source>
        <translation>%1 est éveillée : %2 sur %3 a répondu à une sonde il y a %4 s.</translation>
    </message>
    <message>
        <source>%1 is awake: %2 on %3 answered %4 s ago.</source>
        <translation>%1 est éveillée : %2 sur %3 a répondu il y a %4 s.</translation>
    </message>
    <message>
        <source>its Subnet %1 is a network behind the router %2; only a computer on that network can see its machines.</source>
        <translation>son sous-réseau %1 est un réseau situé derrière le routeur %2 ; seul un ordinateur de ce réseau peut en voir les machines.</translation>
    </message>
    <message>
        <source>its Subnet %1 is on none of this computer&apos;s networks; save the broadcast address of the network it is on.</source>
        <translation>son sous-réseau %1 n’appartient à aucun réseau de cet ordinateur ; enregistrez l’adresse de diffusion du réseau où elle se trouve.</translation>
    </message>
    <message>
        <source>there is no route to %1; check this computer&apos;s network connection.</source>
        <translation>il n’existe aucune route vers %1 ; vérifiez la connexion réseau de cet ordinateur.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found; check the name, or save an address.</source>
        <translation>son sous-réseau %1 ne désigne aucun hôte trouvable ; vérifiez le nom ou enregistrez une adresse.</translation>
    </message>
    <message>
        <source>its Subnet %1 names no host that can be found (%2); check the name, or save an address.</source>
        <translation>son sous-réseau %1 ne désigne aucun hôte trouvable (%2) ; vérifiez le nom ou enregistrez une adresse.</translation>
    </message>
    <message>
        <source>its Subnet %1 did not resolve in time; it is asked again shortly.</source>
        <translation>son sous-réseau %1 n’a pas été résolu à temps ; une nouvelle demande suivra sous peu.</translation>
    </message>
    <message>
        <source>this computer was still asking for it on %1; it is asked again shortly.</source>
        <translation>cet ordinateur la cherchait encore sur %1 ; une nouvelle demande suivra sous peu.</translation>
    </message>
    <message>
        <source>the network interface %1 is down; connect it to its network.</source>
        <translation>l’interface réseau %1 est désactivée ; connectez-la à son réseau.</translation>
    </message>
    <message>
        <source>its network was not asked in time; it is asked again shortly.</source>
        <translation>son réseau n’a pas été interrogé à temps ; une nouvelle demande suivra sous peu.</translation>
    </message>
    <message>
        <source>its Subnet %1 is an IPv6 address, and only IPv4 networks are checked; save the broadcast address of its IPv4 network.</source>
        <translation>son sous-réseau %1 est une adresse IPv6, or seuls les réseaux IPv4 sont vérifiés ; enregistrez l’adresse de diffusion de son réseau IPv4.</translation>
    </message>
    <message>
        <source>its network %1 is too large to be asked address by address; save a Subnet of a smaller network.</source>
        <translation>son réseau %1 est trop grand pour être interrogé adresse par adresse ; enregistrez le sous-réseau d’un réseau plus petit.</translation>
    </message>
    <message>
        <source>its MAC Address cannot be read; correct it and save it.</source>
        <translation>son adresse MAC est illisible ; corrigez-la et enregistrez-la.</translation>
    </message>
    <message>
        <source>no answer came in time; it is asked again shortly.</source>
        <translation>aucune réponse n’est arrivée à temps ; une nouvelle demande suivra sous peu.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing answered from %2 behind the router %3.</source>
        <translation>%1 est en veille : rien n’a répondu depuis %2 derrière le routeur %3.</translation>
    </message>
    <message>
        <source>%1 is asleep: nothing with its MAC Address answered on %2 (%3).</source>
        <translation>%1 est en veille : rien avec son adresse MAC n’a répondu sur %2 (%3).</translation>
    </message>
    <message>
        <source>Cannot tell whether %1 is awake: %2</source>
        <translation>Impossible de savoir si %1 est éveillée : %2</translation>
    </message>
    <message>
        <source>the limited broadcast</source>
        <translation>la diffusion générale</translation>
    </message>
    <message>
        <source>the directed broadcast of %1</source>
        <translation>la diffusion dirigée de %1</translation>
    </message>
    <message>
        <source>a single host on %1</source>
        <translation>un hôte unique de %1</translation>
    </message>
    <message>
        <source>an address behind the router %1</source>
        <translation>une adresse derrière le routeur %1</translation>
    </message>
    <message>
        <source>an address of this computer</source>
        <translation>une adresse de cet ordinateur</translation>
    </message>
    <message>
        <source>an IPv6 multicast group</source>
        <translation>un groupe de multidiffusion IPv6</translation>
    </message>
    <message>
        <source>Sent to %1 port %2, for which there is no route from here.</source>
        <translation>Envoyé à %1 port %2, vers lequel il n’existe aucune route d’ici.</translation>
    </message>
    <message>
        <source>Sent to %1 port %2 by %3: %4.</source>
        <translation>Envoyé à %1 port %2 par %3 : %4.</translation>
    </message>
    <message>
        <source>Warning: 255.255.255.255 leaves by %1 only. To reach another network, save its broadcast address as Subnet: %2.</source>
        <translation>Attention : 255.255.255.255 ne sort que par %1. Pour atteindre un autre réseau, enregistrez son adresse de diffusion comme sous-réseau : %2.</translation>
    </message>
    <message>
        <source>Warning: %1 is behind the router %2, which must forward the wake. Let it pass directed broadcasts, or forward a port to the machine.</source>
        <translation>Attention : %1 se trouve derrière le routeur %2, qui doit transmettre le réveil. Laissez-le passer les diffusions dirigées, ou redirigez un port vers la machine.</translation>
    </message>
    <message>
        <source>It left for %1 (%2).</source>
        <translation>Il est parti vers %1 (%2).</translation>
    </message>
    <message>
        <source>Warning: nothing answered for %1 on %2, so the wake never left: a sleeping machine answers for no address.</source>
        <translation>Attention : personne n’a répondu pour %1 sur %2, le réveil n’est donc jamais parti : une machine en veille ne répond pour aucune adresse.</translation>
    </message>
    <message>
        <source>Save the broadcast address of its network as Subnet: %1.</source>
        <translation>Enregistrez l’adresse de diffusion de son réseau comme sous-réseau : %1.</translation>
    </message>
    <message>
        <source>waiting for %1…</source>
        <translation>attente de %1…</translation>
    </message>
    <message>
        <source>%1 %2 s</source>
        <translation>%1 %2 s</translation>
    </message>
    <message>
        <source>%1 is awake (after %2 s)</source>
        <translation>%1 est éveillée (après %2 s)</translation>
    </message>
    <message>
        <source>%1 did not answer within 2 minutes</source>
        <translation>%1 n’a pas répondu dans les 2 minutes</translation>
    </message>
    <message>
        <source>Likeliest reasons: waking is not enabled in its firmware or for its network card, it has no power, or the wake did not reach its network (see the warnings of the wake).</source>
        <translation>Raisons les plus probables : le réveil n’est pas activé dans son micrologiciel ou pour sa carte réseau, elle n’est pas alimentée, ou le réveil n’a pas atteint son réseau (voir les avertissements du réveil).</translation>
    </message>
</context>
<context>
    <name>rousebeam::TfrmMain</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Both the MAC Address and Subnet must be filled in</source>
        <translation>L’adresse MAC et le sous-réseau doivent tous deux être renseignés</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Are you sure you want to remove this item?</source>
        <translation>Voulez-vous vraiment supprimer cet élément&#xa0;?</translation>
    </message>
    <message>
        <source>Wake</source>
        <translation>Réveiller</translation>
    </message>
    <message>
        <source>Add/Update</source>
        <translation>Ajouter/Mettre à jour</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Identifiant</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>Adresse MAC</translation>
    </message>
    <message>
        <source>Subnet</source>
        <translation>Sous-réseau</translation>
    </message>
    <message>
        <source>Find machines on the local networks</source>
        <translation>Rechercher des machines sur les réseaux locaux</translation>
    </message>
    <message>
        <source>Find machines</source>
        <translation>Rechercher des machines</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
</context>
</TS>
