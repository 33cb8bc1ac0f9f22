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
</context>
</TS>
