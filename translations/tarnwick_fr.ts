<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AsyncRead</name>
    <message>
        <source>the reply was larger than %1 bytes</source>
        <translation>la réponse dépassait %1 octets</translation>
    </message>
    <message>
        <source>HTTP %1, a redirect, which is not followed</source>
        <translation>HTTP %1, une redirection, qui n&apos;est pas suivie</translation>
    </message>
    <message>
        <source>no reply within %1 s</source>
        <translation>aucune réponse en %1 s</translation>
    </message>
</context>
<context>
    <name>ColumnCells</name>
    <message>
        <source>no workbook reader</source>
        <translation>aucun lecteur de classeurs disponible</translation>
    </message>
    <message>
        <source>the rows must be whole numbers from 1 to %1, the first not after the last</source>
        <translation>les lignes doivent être des nombres entiers de 1 à %1, la première ne venant pas après la dernière</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une colonne (A à XFD)</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>%1 chars left</source>
        <translation>%1 caractères restants</translation>
    </message>
    <message>
        <source>Needs Unicode</source>
        <translation>Unicode nécessaire</translation>
    </message>
</context>
<context>
    <name>DoNotSend</name>
    <message numerus="yes">
        <source>%n number(s) are on the do-not-send list and are left out</source>
        <translation>
            <numerusform>%n numéro figure sur la liste d&apos;opposition et est écarté</numerusform>
            <numerusform>%n numéros figurent sur la liste d&apos;opposition et sont écartés</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotSendWindow</name>
    <message>
        <source>Do-not-send list</source>
        <translation>Liste d&apos;opposition</translation>
    </message>
</context>
<context>
    <name>DuplicateCheck</name>
    <message>
        <source>      No duplicate phones found</source>
        <translation>      Aucun numéro en double trouvé</translation>
    </message>
    <message>
        <source>Click OK to Remove below Duplicate phones or Cancel to Keep<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Cliquez sur OK pour supprimer les numéros en double ci-dessous, ou sur Annuler pour les garder<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Duplicate mobile phones</source>
        <translation>Numéros de mobile en double</translation>
    </message>
</context>
<context>
    <name>MergeRows</name>
    <message>
        <source>the first and last rows must be whole numbers from 1 to 32767</source>
        <translation>la première et la dernière ligne doivent être des nombres entiers de 1 à 32767</translation>
    </message>
    <message>
        <source>rows count from 1</source>
        <translation>les lignes se comptent à partir de 1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une colonne (A à XFD)</translation>
    </message>
    <message>
        <source>row %1 of column %2 holds the error value %3</source>
        <translation>la ligne %1 de la colonne %2 contient la valeur d&apos;erreur %3</translation>
    </message>
    <message>
        <source>column %1 was not read from the worksheet</source>
        <translation>la colonne %1 n&apos;a pas été lue dans la feuille</translation>
    </message>
    <message>
        <source>row %1 (%2)</source>
        <translation>ligne %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) with an empty placeholder value: </source>
        <translation>
            <numerusform>%n ligne dont un champ est vide&#xa0;: </numerusform>
            <numerusform>%n lignes dont un champ est vide&#xa0;: </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MergeTemplate</name>
    <message>
        <source>the brace at character %1 is not closed (write {{ for a brace)</source>
        <translation>l&apos;accolade au caractère %1 n&apos;est pas fermée (écrivez {{ pour une accolade)</translation>
    </message>
    <message>
        <source>the placeholder at character %1 names no column</source>
        <translation>le champ au caractère %1 ne désigne aucune colonne</translation>
    </message>
    <message>
        <source>the brace at character %1 closes nothing (write }} for a brace)</source>
        <translation>l&apos;accolade au caractère %1 ne ferme rien (écrivez }} pour une accolade)</translation>
    </message>
    <message>
        <source>no column has the heading &quot;%1&quot; in the first row</source>
        <translation>aucune colonne n&apos;a l&apos;en-tête «&#xa0;%1&#xa0;» dans la première ligne</translation>
    </message>
</context>
<context>
    <name>NetworkErrors</name>
    <message>
        <source>the service&apos;s host was not found (check the address and the network)</source>
        <translation>le serveur du service est introuvable (vérifiez l&apos;adresse et le réseau)</translation>
    </message>
    <message>
        <source>the proxy&apos;s host was not found (check the proxy setting)</source>
        <translation>le serveur mandataire est introuvable (vérifiez le réglage du proxy)</translation>
    </message>
    <message>
        <source>the service refused the connection</source>
        <translation>le service a refusé la connexion</translation>
    </message>
    <message>
        <source>no secure connection could be made with the service (the TLS handshake failed)</source>
        <translation>impossible d&apos;établir une connexion sécurisée avec le service (échec de la négociation TLS)</translation>
    </message>
    <message>
        <source>the service&apos;s certificate could not be verified: it is not signed by a trusted authority, has expired, or names another host</source>
        <translation>le certificat du service n&apos;a pas pu être vérifié&#xa0;: il n&apos;est pas signé par une autorité de confiance, il a expiré ou il désigne un autre serveur</translation>
    </message>
    <message>
        <source>the service&apos;s certificate was not issued by the expected authority</source>
        <translation>le certificat du service n&apos;a pas été émis par l&apos;autorité attendue</translation>
    </message>
    <message>
        <source>the service&apos;s certificate does not hold the expected key</source>
        <translation>le certificat du service ne contient pas la clé attendue</translation>
    </message>
    <message>
        <source>the service&apos;s certificate has been revoked or its status is unknown</source>
        <translation>le certificat du service a été révoqué ou son statut est inconnu</translation>
    </message>
    <message>
        <source>the service offers no encryption this computer accepts</source>
        <translation>le service ne propose aucun chiffrement accepté par cet ordinateur</translation>
    </message>
    <message>
        <source>this computer&apos;s list of trusted certificate authorities could not be read</source>
        <translation>la liste des autorités de certification de confiance de cet ordinateur n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>the certificate revocation list could not be read</source>
        <translation>la liste de révocation des certificats n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source>the client certificate could not be used</source>
        <translation>le certificat client n&apos;a pas pu être utilisé</translation>
    </message>
    <message>
        <source>the secure connection could not be set up on this computer</source>
        <translation>la connexion sécurisée n&apos;a pas pu être mise en place sur cet ordinateur</translation>
    </message>
    <message>
        <source>the service does not offer a secure connection</source>
        <translation>le service ne propose pas de connexion sécurisée</translation>
    </message>
    <message>
        <source>the secure connection was not closed properly</source>
        <translation>la connexion sécurisée n&apos;a pas été fermée correctement</translation>
    </message>
    <message>
        <source>the connection was closed without a reply</source>
        <translation>la connexion a été fermée sans réponse</translation>
    </message>
    <message>
        <source>the connection was closed before the whole reply arrived</source>
        <translation>la connexion a été fermée avant que la réponse complète n&apos;arrive</translation>
    </message>
    <message>
        <source>the reply was not an HTTP reply</source>
        <translation>la réponse n&apos;était pas une réponse HTTP</translation>
    </message>
    <message>
        <source>the service address is not a web address</source>
        <translation>l&apos;adresse du service n&apos;est pas une adresse web</translation>
    </message>
    <message>
        <source>network error %1 (%2)</source>
        <translation>erreur réseau %1 (%2)</translation>
    </message>
</context>
<context>
    <name>PhoneImport</name>
    <message>
        <source>the row counter cannot go past row 32767</source>
        <translation>le compteur de lignes ne peut pas dépasser la ligne 32767</translation>
    </message>
    <message>
        <source>no workbook reader</source>
        <translation>aucun lecteur de classeurs disponible</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n&apos;existe pas</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
    <message>
        <source>the file is not a workbook this program reads, or it is damaged or encrypted</source>
        <translation>le fichier n&apos;est pas un classeur que ce programme sait lire, ou il est endommagé ou chiffré</translation>
    </message>
    <message>
        <source>the workbook has no sheet named &quot;%1&quot;</source>
        <translation>le classeur n&apos;a pas de feuille nommée «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une colonne (A à XFD)</translation>
    </message>
    <message>
        <source>rows count from 1</source>
        <translation>les lignes se comptent à partir de 1</translation>
    </message>
    <message>
        <source>row %1 holds the error value %2</source>
        <translation>la ligne %1 contient la valeur d&apos;erreur %2</translation>
    </message>
    <message>
        <source>the first and last rows must be whole numbers from 1 to 32767</source>
        <translation>la première et la dernière ligne doivent être des nombres entiers de 1 à 32767</translation>
    </message>
    <message>
        <source>row %1 cannot be read (the file is damaged or too large)</source>
        <translation>la ligne %1 ne peut pas être lue (le fichier est endommagé ou trop grand)</translation>
    </message>
    <message>
        <source>row %1 cannot be read: %2</source>
        <translation>la ligne %1 ne peut pas être lue&#xa0;: %2</translation>
    </message>
    <message>
        <source>row %1 &quot;%2&quot;</source>
        <translation>ligne %1 «&#xa0;%2&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) skipped, not numbers: </source>
        <translation>
            <numerusform>%n ligne ignorée, pas un numéro&#xa0;: </numerusform>
            <numerusform>%n lignes ignorées, pas des numéros&#xa0;: </numerusform>
        </translation>
    </message>
    <message>
        <source>Select file first</source>
        <translation>Choisissez d&apos;abord un fichier</translation>
    </message>
    <message>
        <source>Importing error !! Please check file name,spreadsheet name, colume name, row number</source>
        <translation>Erreur d&apos;importation&#xa0;! Vérifiez le nom du fichier, le nom de la feuille, la colonne et les numéros de ligne</translation>
    </message>
    <message>
        <source>Reason: </source>
        <translation>Raison&#xa0;: </translation>
    </message>
    <message>
        <source>Importing error</source>
        <translation>Erreur d&apos;importation</translation>
    </message>
</context>
<context>
    <name>Plugins</name>
    <message>
        <source>%1 is missing: the program is not complete</source>
        <translation>%1 est manquant&#xa0;: le programme est incomplet</translation>
    </message>
    <message>
        <source>%1 cannot be loaded: %2</source>
        <translation>%1 ne peut pas être chargé&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not a plugin of this program: %2</source>
        <translation>%1 n&apos;est pas un module de ce programme&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 is not the plugin this program needs (%2)</source>
        <translation>%1 n&apos;est pas le module dont ce programme a besoin (%2)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Close anyway</source>
        <translation>Fermer quand même</translation>
    </message>
</context>
<context>
    <name>SendChecks</name>
    <message>
        <source>tick &quot;Unicode text for local language&quot;</source>
        <translation>cochez «&#xa0;Texte Unicode pour la langue locale&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n entries do not look like phone numbers: </source>
        <translation>
            <numerusform>%n entrée ne ressemble pas à un numéro de téléphone&#xa0;: </numerusform>
            <numerusform>%n entrées ne ressemblent pas à des numéros de téléphone&#xa0;: </numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 or the recipients may see garbled characters</source>
        <translation>%1&#xa0;: %2, sinon les destinataires risquent de voir des caractères illisibles</translation>
    </message>
    <message>
        <source>This text needs Unicode</source>
        <translation>Ce texte nécessite Unicode</translation>
    </message>
    <message>
        <source>The text is longer than %1 characters and is cut; it goes out as:</source>
        <translation>Le texte dépasse %1 caractères et sera coupé&#xa0;; il partira ainsi&#xa0;:</translation>
    </message>
    <message>
        <source>, from </source>
        <translation>, depuis </translation>
    </message>
    <message>
        <source>; the first as they go out:</source>
        <translation>; les premiers tels qu&apos;ils partiront&#xa0;:</translation>
    </message>
    <message>
        <source>The longest text (%1 characters), to %2:</source>
        <translation>Le texte le plus long (%1 caractères), pour %2&#xa0;:</translation>
    </message>
    <message numerus="yes">
        <source>%n of the texts need(s) Unicode (the first: to %1): %2 or the recipients may see garbled characters</source>
        <translation>
            <numerusform>%n des textes nécessite Unicode (le premier&#xa0;: pour %1)&#xa0;: %2, sinon les destinataires risquent de voir des caractères illisibles</numerusform>
            <numerusform>%n des textes nécessitent Unicode (le premier&#xa0;: pour %1)&#xa0;: %2, sinon les destinataires risquent de voir des caractères illisibles</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Personalised texts: %n distinct text(s)</source>
        <translation>
            <numerusform>Textes personnalisés&#xa0;: %n texte distinct</numerusform>
            <numerusform>Textes personnalisés&#xa0;: %n textes distincts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> for %n number(s)</source>
        <translation>
            <numerusform> pour %n numéro</numerusform>
            <numerusform> pour %n numéros</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendJournal</name>
    <message>
        <source>the folder %1 cannot be written (%2 is read-only)</source>
        <translation>impossible d&apos;écrire dans le dossier %1 (%2 est en lecture seule)</translation>
    </message>
    <message>
        <source>the send journal is open for reading only</source>
        <translation>le registre des envois est ouvert en lecture seule</translation>
    </message>
    <message>
        <source>there is no send journal yet (%1)</source>
        <translation>il n&apos;y a pas encore de registre des envois (%1)</translation>
    </message>
    <message>
        <source>: it was moved aside to </source>
        <translation>: il a été mis de côté sous </translation>
    </message>
    <message>
        <source>, and it could not be moved aside</source>
        <translation>, et il n&apos;a pas pu être mis de côté</translation>
    </message>
    <message>
        <source>The file %1 does not belong to the send journal</source>
        <translation>Le fichier %1 n&apos;appartient pas au registre des envois</translation>
    </message>
    <message>
        <source>a file that does not belong to the send journal is in the way: </source>
        <translation>un fichier qui n&apos;appartient pas au registre des envois gêne&#xa0;: </translation>
    </message>
    <message>
        <source>the send journal is of an older kind; open it once for sending</source>
        <translation>le registre des envois est d&apos;un format plus ancien&#xa0;; ouvrez-le une fois pour envoyer</translation>
    </message>
    <message>
        <source>corrupt: </source>
        <translation>corrompu&#xa0;: </translation>
    </message>
    <message>
        <source>The send journal %1 failed its integrity check (%2): it was moved aside to %3, and a new one was started</source>
        <translation>Le registre des envois %1 a échoué au contrôle d&apos;intégrité (%2)&#xa0;: il a été mis de côté sous %3 et un nouveau a été créé</translation>
    </message>
    <message>
        <source>the send journal %1 is of a newer kind (version %2; this program writes version %3): it can be listed, not written</source>
        <translation>le registre des envois %1 est d&apos;un format plus récent (version %2&#xa0;; ce programme écrit la version %3)&#xa0;: il peut être listé, pas modifié</translation>
    </message>
    <message>
        <source>no such batch in the send journal</source>
        <translation>ce lot n&apos;existe pas dans le registre des envois</translation>
    </message>
    <message>
        <source>the send journal is not open for writing</source>
        <translation>le registre des envois n&apos;est pas ouvert en écriture</translation>
    </message>
    <message>
        <source>the outcomes of this send could not be written yet: </source>
        <translation>les résultats de cet envoi n&apos;ont pas encore pu être écrits&#xa0;: </translation>
    </message>
    <message>
        <source>there is no send %1 in the journal</source>
        <translation>il n&apos;y a pas d&apos;envoi %1 dans le registre</translation>
    </message>
    <message>
        <source>send %1 is finished already</source>
        <translation>l&apos;envoi %1 est déjà terminé</translation>
    </message>
    <message>
        <source>send %1 is being sent by another Tarnwick program (process %2)</source>
        <translation>l&apos;envoi %1 est en cours dans un autre programme Tarnwick (processus %2)</translation>
    </message>
    <message>
        <source>; its unfinished sends could not be read, so look at the delivered log before sending a list again</source>
        <translation>; ses envois inachevés n&apos;ont pas pu être lus, consultez donc le journal de remise avant d&apos;envoyer de nouveau à une liste</translation>
    </message>
    <message numerus="yes">
        <source>; %n unfinished send(s) were carried over (numbers not sent: %1; numbers that may have been delivered: %2)</source>
        <translation>
            <numerusform>; %n envoi inachevé a été récupéré (numéros non envoyés : %1 ; numéros peut-être remis : %2)</numerusform>
            <numerusform>; %n envois inachevés ont été récupérés (numéros non envoyés : %1 ; numéros peut-être remis : %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendTexts</name>
    <message>
        <source>Total : </source>
        <translation>Total&#xa0;: </translation>
    </message>
    <message>
        <source>. Click OK to send or Cancel</source>
        <translation>. Cliquez sur OK pour envoyer, ou sur Annuler</translation>
    </message>
    <message>
        <source>%1 of these numbers may already have got this text (no readable answer within the last 24 hours)</source>
        <translation>%1 de ces numéros ont peut-être déjà reçu ce texte (aucune réponse lisible au cours des dernières 24 heures)</translation>
    </message>
    <message>
        <source>%1 of these numbers already got this text at %2</source>
        <translation>%1 de ces numéros ont déjà reçu ce texte le %2</translation>
    </message>
    <message>
        <source>The send of %1 did not finish: %2 of %3 numbers were not sent. Put them back in the number box?</source>
        <translation>L&apos;envoi du %1 ne s&apos;est pas terminé&#xa0;: %2 numéros sur %3 n&apos;ont pas été envoyés. Les remettre dans la zone des numéros&#xa0;?</translation>
    </message>
    <message>
        <source>No SMS send due to no SMS credits</source>
        <translation>Aucun SMS envoyé&#xa0;: plus de crédits SMS</translation>
    </message>
    <message>
        <source>Credit left : </source>
        <translation>Crédits restants&#xa0;: </translation>
    </message>
    <message>
        <source> is not enough to send %1 phone numbers</source>
        <translation> ne suffisent pas pour envoyer à %1 numéros</translation>
    </message>
    <message>
        <source>The sent log could not be written:</source>
        <translation>Le journal des envois n&apos;a pas pu être écrit&#xa0;:</translation>
    </message>
    <message>
        <source>Mobile phone # or SMS text can not be empty !!</source>
        <translation>Le numéro de mobile et le texte du SMS ne peuvent pas être vides&#xa0;!</translation>
    </message>
    <message>
        <source>Check mobile phones before send</source>
        <translation>Vérifiez les numéros avant l&apos;envoi</translation>
    </message>
    <message>
        <source>Sample Only</source>
        <translation>Exemple seulement</translation>
    </message>
    <message>
        <source>This is sample file phone numbers</source>
        <translation>Ce sont les numéros du fichier d&apos;exemple</translation>
    </message>
    <message>
        <source>Unable to send.  Click OK to go back</source>
        <translation>Envoi impossible. Cliquez sur OK pour revenir</translation>
    </message>
    <message>
        <source>Nothing was sent: the send journal could not be written (</source>
        <translation>Rien n&apos;a été envoyé&#xa0;: le registre des envois n&apos;a pas pu être écrit (</translation>
    </message>
    <message>
        <source>Nothing was sent: the program is not complete.</source>
        <translation>Rien n&apos;a été envoyé&#xa0;: le programme est incomplet.</translation>
    </message>
    <message>
        <source>Nothing was sent: every number of the list is on the do-not-send list</source>
        <translation>Rien n&apos;a été envoyé&#xa0;: tous les numéros de la liste figurent sur la liste d&apos;opposition</translation>
    </message>
    <message>
        <source>Nothing was sent: the do-not-send list could not be read (</source>
        <translation>Rien n&apos;a été envoyé&#xa0;: la liste d&apos;opposition n&apos;a pas pu être lue (</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it holds a character outside Latin-1 (use letters a to z)</source>
        <translation>elle contient un caractère hors Latin-1 (utilisez les lettres a à z)</translation>
    </message>
    <message>
        <source>it is too long for the login profile&apos;s scrambler (use a few letters, such as four)</source>
        <translation>elle est trop longue pour le brouillage du profil de connexion (utilisez quelques lettres, quatre par exemple)</translation>
    </message>
    <message>
        <source>The setting ProfileKey in %1 cannot be used: %2.</source>
        <translation>Le réglage ProfileKey dans %1 est inutilisable&#xa0;: %2.</translation>
    </message>
    <message>
        <source>The setting CreditWitness in %1 cannot be used: it is &quot;auto&quot; or &quot;off&quot;, not &quot;%2&quot;.</source>
        <translation>Le réglage CreditWitness dans %1 est inutilisable&#xa0;: il doit valoir «&#xa0;auto&#xa0;» ou «&#xa0;off&#xa0;», et non «&#xa0;%2&#xa0;».</translation>
    </message>
</context>
<context>
    <name>TarnwickCli</name>
    <message>
        <source>usage: tarnwick-cli COMMAND [OPTIONS]   (tarnwick-cli --help lists the commands)</source>
        <translation>usage&#xa0;: tarnwick-cli COMMANDE [OPTIONS]   (tarnwick-cli --help liste les commandes)</translation>
    </message>
    <message>
        <source>unknown command: </source>
        <translation>commande inconnue&#xa0;: </translation>
    </message>
    <message>
        <source> (see tarnwick-cli --help)</source>
        <translation> (voir tarnwick-cli --help)</translation>
    </message>
    <message>
        <source>--format is text or json</source>
        <translation>--format vaut text ou json</translation>
    </message>
    <message>
        <source>credit takes no arguments</source>
        <translation>credit ne prend aucun argument</translation>
    </message>
    <message>
        <source>Print the account&apos;s credit count.</source>
        <translation>Afficher les crédits du compte.</translation>
    </message>
    <message>
        <source>dedupe takes one list file, or - for standard input</source>
        <translation>dedupe prend un fichier de liste, ou - pour l&apos;entrée standard</translation>
    </message>
    <message>
        <source>--format is list, csv or json</source>
        <translation>--format vaut list, csv ou json</translation>
    </message>
    <message>
        <source>cannot read the list from </source>
        <translation>impossible de lire la liste depuis </translation>
    </message>
    <message>
        <source>No duplicate phones found</source>
        <translation>Aucun numéro en double trouvé</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate phone(s) removed: %1</source>
        <translation>
            <numerusform>%n numéro en double supprimé&#xa0;: %1</numerusform>
            <numerusform>%n numéros en double supprimés&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove repeated numbers from a list.</source>
        <translation>Supprimer les numéros répétés d&apos;une liste.</translation>
    </message>
    <message>
        <source>Removes the repeats from the list in FILE (or standard input; numbers
separated by commas, semicolons or line breaks): a number given before is
removed, the first stays in its place. Prints the numbers that are kept, one
a line (list), separated by commas (csv), or as a JSON object with the kept
numbers and the removed ones (json). The removed numbers are named on
standard error too.</source>
        <translation>Supprime les répétitions de la liste dans FICHIER (ou l&apos;entrée standard&#xa0;;
numéros séparés par des virgules, des points-virgules ou des retours à la
ligne)&#xa0;: un numéro déjà donné est supprimé, le premier reste à sa place.
Affiche les numéros gardés, un par ligne (list), séparés par des virgules
(csv) ou sous forme d&apos;objet JSON avec les numéros gardés et supprimés
(json). Les numéros supprimés sont aussi indiqués sur la sortie d&apos;erreur.</translation>
    </message>
    <message>
        <source>The window&apos;s duplicate check instead: a number found anywhere in the
rest of the list after it is removed, so the last stays (7654321
before 17387654321 goes too).</source>
        <translation>La recherche de doublons de la fenêtre à la place&#xa0;: un numéro trouvé
n&apos;importe où dans la suite de la liste est supprimé, c&apos;est donc le dernier
qui reste (7654321 avant 17387654321 part aussi).</translation>
    </message>
    <message>
        <source>list (the default), csv or json.</source>
        <translation>list (par défaut), csv ou json.</translation>
    </message>
    <message>
        <source>The command line of Tarnwick. It uses the same account, the same files (login
profile, histories, sent log, saved state) and the same send journal as the
window, so a list sent from one shows in the other&apos;s history.

Results go to standard output; the progress, the progress log and the messages
go to standard error. With --format json, send, credit, journal, dedupe,
import and optout list print their result as one JSON object.</source>
        <translation>La ligne de commande de Tarnwick. Elle utilise le même compte, les mêmes
fichiers (profil de connexion, historiques, journal des envois, état
enregistré) et le même registre des envois que la fenêtre&#xa0;: une liste
envoyée depuis l&apos;une apparaît dans l&apos;historique de l&apos;autre.

Les résultats vont sur la sortie standard&#xa0;; la progression, le suivi et les
messages sur la sortie d&apos;erreur. Avec --format json, send, credit, journal,
dedupe, import et optout list affichent leur résultat en un objet JSON.</translation>
    </message>
    <message>
        <source>send SMS to lists, import and check numbers from a terminal</source>
        <translation>envoyer des SMS à des listes, importer et vérifier des numéros depuis un terminal</translation>
    </message>
    <message>
        <source>The settings (the service&apos;s address, time-outs).</source>
        <translation>Les réglages (adresse du service, délais).</translation>
    </message>
    <message>
        <source>The login, shared with the window; the password
scrambled, readable by the owner only.</source>
        <translation>La connexion, partagée avec la fenêtre&#xa0;; le mot de
passe brouillé, lisible par le seul propriétaire.</translation>
    </message>
    <message>
        <source>The send journal: every run and the state of each of
its batches.</source>
        <translation>Le registre des envois&#xa0;: chaque envoi et l&apos;état de
chacun de ses lots.</translation>
    </message>
    <message>
        <source>The sent log: one entry for every send.</source>
        <translation>Le journal des envois&#xa0;: une entrée par envoi.</translation>
    </message>
    <message>
        <source>The histories of number lists and of texts.</source>
        <translation>Les historiques des listes de numéros et des textes.</translation>
    </message>
    <message>
        <source>The last send&apos;s list, text, country and Unicode choice.</source>
        <translation>Liste, texte, pays et choix Unicode du dernier envoi.</translation>
    </message>
    <message>
        <source>The do-not-send list: numbers every send leaves out,
one a line.</source>
        <translation>La liste d&apos;opposition&#xa0;: numéros que chaque envoi écarte,
un par ligne.</translation>
    </message>
    <message>
        <source>Use DIR as the program folder instead of the one the
window uses (~/.local/share/tarnwick when installed,
otherwise the program&apos;s own folder when it is
writable).</source>
        <translation>Utiliser DIR comme dossier du programme au lieu de
celui de la fenêtre (~/.local/share/tarnwick une fois
installé, sinon le dossier du programme lui-même
s&apos;il est accessible en écriture).</translation>
    </message>
    <message>
        <source>Show this text.</source>
        <translation>Afficher ce texte.</translation>
    </message>
    <message>
        <source>Done; for send: every number accepted.</source>
        <translation>Terminé&#xa0;; pour send&#xa0;: chaque numéro accepté.</translation>
    </message>
    <message>
        <source>Usage error, nothing to confirm on, or the send was cancelled.</source>
        <translation>Erreur d&apos;utilisation, pas de moyen de confirmer, ou envoi annulé.</translation>
    </message>
    <message>
        <source>The login or the credits were refused.</source>
        <translation>La connexion ou les crédits ont été refusés.</translation>
    </message>
    <message>
        <source>Some numbers were not sent; the send journal keeps them
(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).</source>
        <translation>Certains numéros n&apos;ont pas été envoyés&#xa0;; le registre des envois les garde
(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).</translation>
    </message>
    <message>
        <source>The workbook could not be imported.</source>
        <translation>Le classeur n&apos;a pas pu être importé.</translation>
    </message>
    <message>
        <source>login: logged in, but the login could not be saved (profile.ini).</source>
        <translation>login&#xa0;: connecté, mais la connexion n&apos;a pas pu être enregistrée (profile.ini).</translation>
    </message>
    <message>
        <source>A part of the program is missing or unusable (a plugin, or the library
it opens, such as libcurl); nothing was sent. The message names the file.</source>
        <translation>Une partie du programme manque ou est inutilisable (un module, ou la
bibliothèque qu&apos;il ouvre, comme libcurl)&#xa0;; rien n&apos;a été envoyé. Le message
nomme le fichier.</translation>
    </message>
    <message>
        <source>The service could not be reached or failed (no connection, no reply in
time, a server error), after three tries a little apart; nothing was sent.</source>
        <translation>Le service était injoignable ou en échec (pas de connexion, pas de réponse
à temps, une erreur du serveur), après trois essais espacés&#xa0;; rien n&apos;a été
envoyé.</translation>
    </message>
    <message>
        <source>

tarnwick-cli COMMAND --help shows the manual of a command.</source>
        <translation>

tarnwick-cli COMMANDE --help affiche le manuel d&apos;une commande.</translation>
    </message>
    <message>
        <source>In the program folder (the window&apos;s, or the one --folder names):
</source>
        <translation>Dans le dossier du programme (celui de la fenêtre, ou celui que nomme --folder)&#xa0;:
</translation>
    </message>
    <message>
        <source>row %1 &quot;%2&quot;</source>
        <translation>ligne %1 «&#xa0;%2&#xa0;»</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out, not numbers: </source>
        <translation>
            <numerusform>%n ligne écartée, pas un numéro&#xa0;: </numerusform>
            <numerusform>%n lignes écartées, pas des numéros&#xa0;: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeat(s) removed: </source>
        <translation>
            <numerusform>%n répétition supprimée&#xa0;: </numerusform>
            <numerusform>%n répétitions supprimées&#xa0;: </numerusform>
        </translation>
    </message>
    <message>
        <source>import takes one workbook file</source>
        <translation>import prend un fichier de classeur</translation>
    </message>
    <message>
        <source>import needs --column</source>
        <translation>import demande --column</translation>
    </message>
    <message>
        <source>--rows takes FIRST:LAST or FIRST: (on to the column&apos;s end), rows from 1 to %1, for example 2:5000</source>
        <translation>--rows prend PREMIÈRE:DERNIÈRE ou PREMIÈRE: (jusqu&apos;à la fin de la colonne), lignes de 1 à %1, par exemple 2:5000</translation>
    </message>
    <message>
        <source>--rows: the last row comes before the first</source>
        <translation>--rows&#xa0;: la dernière ligne vient avant la première</translation>
    </message>
    <message>
        <source>the workbook has %1 sheets (%2): name one with --sheet</source>
        <translation>le classeur a %1 feuilles (%2)&#xa0;: indiquez-en une avec --sheet</translation>
    </message>
    <message>
        <source>import needs --sheet for this workbook</source>
        <translation>import demande --sheet pour ce classeur</translation>
    </message>
    <message>
        <source>
Reason: </source>
        <translation>
Raison&#xa0;: </translation>
    </message>
    <message>
        <source>Read the numbers of a workbook column.</source>
        <translation>Lire les numéros d&apos;une colonne d&apos;un classeur.</translation>
    </message>
    <message>
        <source>Reads the column of a workbook (.xls, .xlsx, .ods or .csv, the window&apos;s
reader) and prints the numbers in it, each once, in row order: one a line
(list), on one line separated by commas (csv), or as a JSON object with the
numbers, the repeats, both counts (count is the number of numbers printed),
the rows read and the rows left out as not numbers (the first five, with
their texts, and how many) (json). Every row of the range is data; a number
is a repeat when the same number came before. Without --rows the whole
column is read. list and csv tell on stderr the rows left out as not
numbers and the repeats removed (the first five of each, and how many).
When the import fails, the reason is printed on a line of its own.</source>
        <translation>Lit la colonne d&apos;un classeur (.xls, .xlsx, .ods ou .csv, avec le lecteur
de la fenêtre) et affiche ses numéros, chacun une fois, dans l&apos;ordre des
lignes&#xa0;: un par ligne (list), sur une ligne séparés par des virgules (csv)
ou sous forme d&apos;objet JSON avec les numéros, les répétitions, les deux
comptes (count est le nombre de numéros affichés), les lignes lues et les
lignes écartées faute d&apos;être des numéros (les cinq premières, avec leurs
textes, et leur nombre) (json). Chaque ligne de la plage est une donnée&#xa0;; un
numéro est une répétition quand le même numéro est déjà venu. Sans --rows,
toute la colonne est lue. list et csv indiquent sur stderr les lignes
écartées et les répétitions supprimées (les cinq premières de chaque, et
leur nombre). Si l&apos;import échoue, la raison s&apos;affiche sur une ligne à part.</translation>
    </message>
    <message>
        <source>The worksheet&apos;s name; not needed for a .csv file or a workbook of one
sheet.</source>
        <translation>Le nom de la feuille&#xa0;; inutile pour un fichier .csv ou un classeur d&apos;une
seule feuille.</translation>
    </message>
    <message>
        <source>The column&apos;s letters.</source>
        <translation>Les lettres de la colonne.</translation>
    </message>
    <message>
        <source>The first and the last row; F: reads on to the column&apos;s last cell.</source>
        <translation>La première et la dernière ligne&#xa0;; P: lit jusqu&apos;à la dernière cellule de la colonne.</translation>
    </message>
    <message>
        <source>The first row is a heading, not a number.</source>
        <translation>La première ligne est un en-tête, pas un numéro.</translation>
    </message>
    <message>
        <source>A number found anywhere in the numbers before it is a repeat, as the
window&apos;s import finds repeats (7654321 after 17387654321).</source>
        <translation>Un numéro trouvé n&apos;importe où dans les numéros qui le précèdent est une
répétition, comme à l&apos;import de la fenêtre (7654321 après 17387654321).</translation>
    </message>
    <message>
        <source>there is no send %1 in the journal</source>
        <translation>il n&apos;y a pas d&apos;envoi %1 dans le registre</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>acceptés</translation>
    </message>
    <message>
        <source>refused or not carried out</source>
        <translation>refusés ou non exécutés</translation>
    </message>
    <message>
        <source>may have been delivered</source>
        <translation>peut-être remis</translation>
    </message>
    <message>
        <source>never sent</source>
        <translation>jamais envoyés</translation>
    </message>
    <message>
        <source>Send %1 of %2, %3: %4</source>
        <translation>Envoi %1 du %2, %3&#xa0;: %4</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>terminé</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>inachevé</translation>
    </message>
    <message>
        <source>left out</source>
        <translation>écartés</translation>
    </message>
    <message>
        <source>not a run number: </source>
        <translation>pas un numéro d&apos;envoi&#xa0;: </translation>
    </message>
    <message>
        <source>settle RUN takes one of --delivered, --not-delivered and --clear</source>
        <translation>settle ENVOI prend une des options --delivered, --not-delivered et --clear</translation>
    </message>
    <message>
        <source>--format is table or json</source>
        <translation>--format vaut table ou json</translation>
    </message>
    <message>
        <source>send %1 was not settled: </source>
        <translation>l&apos;envoi %1 n&apos;a pas été réglé&#xa0;: </translation>
    </message>
    <message>
        <source>the send journal could not be opened: </source>
        <translation>le registre des envois n&apos;a pas pu être ouvert&#xa0;: </translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>ENVOI</translation>
    </message>
    <message>
        <source>STARTED</source>
        <translation>DÉBUT</translation>
    </message>
    <message>
        <source>ACCEPTED</source>
        <translation>ACCEPTÉS</translation>
    </message>
    <message>
        <source>REFUSED</source>
        <translation>REFUSÉS</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>INCERT.</translation>
    </message>
    <message>
        <source>PENDING</source>
        <translation>ATTENTE</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>TOTAL</translation>
    </message>
    <message>
        <source>EXCLUDED</source>
        <translation>EXCLUS</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>ÉTAT</translation>
    </message>
    <message>
        <source>ACCOUNT / TEXT</source>
        <translation>COMPTE / TEXTE</translation>
    </message>
    <message>
        <source>List the sends in the send journal.</source>
        <translation>Lister les envois du registre des envois.</translation>
    </message>
    <message>
        <source>Only the runs with numbers still to send.</source>
        <translation>Seulement les envois qui ont encore des numéros à envoyer.</translation>
    </message>
    <message>
        <source>settle: the numbers in doubt were delivered.</source>
        <translation>settle&#xa0;: les numéros incertains ont été remis.</translation>
    </message>
    <message>
        <source>settle: they were not; they can be sent again.</source>
        <translation>settle&#xa0;: ils ne l&apos;ont pas été&#xa0;; ils peuvent être renvoyés.</translation>
    </message>
    <message>
        <source>settle: let the rest of the run go.</source>
        <translation>settle&#xa0;: abandonner le reste de l&apos;envoi.</translation>
    </message>
    <message>
        <source>table (the default) or json: an object whose &quot;runs&quot;
list every run with its counts.</source>
        <translation>table (par défaut) ou json&#xa0;: un objet dont les «&#xa0;runs&#xa0;»
listent chaque envoi avec ses comptes.</translation>
    </message>
    <message>
        <source>login takes no arguments (the password is never one)</source>
        <translation>login ne prend aucun argument (le mot de passe n&apos;en est jamais un)</translation>
    </message>
    <message>
        <source>--password-stdin needs --email</source>
        <translation>--password-stdin demande --email</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Mot de passe&#xa0;: </translation>
    </message>
    <message>
        <source>no password: give --password-stdin or run on a terminal</source>
        <translation>pas de mot de passe&#xa0;: indiquez --password-stdin ou lancez depuis un terminal</translation>
    </message>
    <message>
        <source>no password given</source>
        <translation>aucun mot de passe donné</translation>
    </message>
    <message>
        <source>Logged in as %1, %2 credits</source>
        <translation>Connecté en tant que %1, %2 crédits</translation>
    </message>
    <message>
        <source>Log in and keep the login for the window and the command line.</source>
        <translation>Se connecter et garder la connexion pour la fenêtre et la ligne de commande.</translation>
    </message>
    <message>
        <source>Logs in as the login window does and keeps the e-mail and the password in the
profile (profile.ini, readable by the owner only), so the window and the command
line share one login. Without --email the stored login is tried again.
The password is never taken from the command line: it is read from standard
input with --password-stdin, otherwise asked for on the terminal without echo.</source>
        <translation>Se connecte comme la fenêtre de connexion et garde l&apos;e-mail et le mot de
passe dans le profil (profile.ini, lisible par le seul propriétaire)&#xa0;: la
fenêtre et la ligne de commande partagent une connexion. Sans --email, la
connexion enregistrée est retentée. Le mot de passe n&apos;est jamais pris sur la
ligne de commande&#xa0;: il est lu sur l&apos;entrée standard avec --password-stdin,
sinon demandé dans le terminal sans écho.</translation>
    </message>
    <message>
        <source>The account&apos;s e-mail.</source>
        <translation>L&apos;adresse e-mail du compte.</translation>
    </message>
    <message>
        <source>Read the password from the first line of standard
input.</source>
        <translation>Lire le mot de passe sur la première ligne de
l&apos;entrée standard.</translation>
    </message>
    <message>
        <source>the do-not-send list could not be read (</source>
        <translation>la liste d&apos;opposition n&apos;a pas pu être lue (</translation>
    </message>
    <message>
        <source>the do-not-send list holds more than %1 numbers: %2</source>
        <translation>la liste d&apos;opposition contient plus de %1 numéros&#xa0;: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of the do-not-send list hold no phone number and are ignored: %1</source>
        <translation>
            <numerusform>%n ligne de la liste d&apos;opposition ne contient aucun numéro et est ignorée&#xa0;: %1</numerusform>
            <numerusform>%n lignes de la liste d&apos;opposition ne contiennent aucun numéro et sont ignorées&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>give the country with --country or --code, not both</source>
        <translation>indiquez le pays avec --country ou --code, pas les deux</translation>
    </message>
    <message>
        <source>unknown country: </source>
        <translation>pays inconnu&#xa0;: </translation>
    </message>
    <message>
        <source>unknown calling code: </source>
        <translation>indicatif inconnu&#xa0;: </translation>
    </message>
    <message>
        <source>nothing changed: not a phone number%1: %2</source>
        <translation>rien n&apos;a changé&#xa0;: pas un numéro de téléphone%1&#xa0;: %2</translation>
    </message>
    <message>
        <source> (a national number needs --country or --code)</source>
        <translation> (un numéro national demande --country ou --code)</translation>
    </message>
    <message>
        <source>nothing changed: the do-not-send list holds at most %1 numbers</source>
        <translation>rien n&apos;a changé&#xa0;: la liste d&apos;opposition contient au plus %1 numéros</translation>
    </message>
    <message numerus="yes">
        <source>Added %n number(s) to the do-not-send list</source>
        <translation>
            <numerusform>%n numéro ajouté à la liste d&apos;opposition</numerusform>
            <numerusform>%n numéros ajoutés à la liste d&apos;opposition</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were on it already</source>
        <translation>
            <numerusform>; %n y figurait déjà</numerusform>
            <numerusform>; %n y figuraient déjà</numerusform>
        </translation>
    </message>
    <message>
        <source>; it holds %1</source>
        <translation>; elle en contient %1</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n number(s) from the do-not-send list</source>
        <translation>
            <numerusform>%n numéro retiré de la liste d&apos;opposition</numerusform>
            <numerusform>%n numéros retirés de la liste d&apos;opposition</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were not on it</source>
        <translation>
            <numerusform>; %n n&apos;y figurait pas</numerusform>
            <numerusform>; %n n&apos;y figuraient pas</numerusform>
        </translation>
    </message>
    <message>
        <source>optout takes add, remove, list or import</source>
        <translation>optout prend add, remove, list ou import</translation>
    </message>
    <message>
        <source>--sheet, --column and --rows go with optout import</source>
        <translation>--sheet, --column et --rows vont avec optout import</translation>
    </message>
    <message>
        <source>--format goes with optout list</source>
        <translation>--format va avec optout list</translation>
    </message>
    <message>
        <source>optout list takes no numbers and no country</source>
        <translation>optout list ne prend ni numéros ni pays</translation>
    </message>
    <message>
        <source>optout %1 takes one or more numbers</source>
        <translation>optout %1 prend un ou plusieurs numéros</translation>
    </message>
    <message>
        <source>optout import takes one workbook file</source>
        <translation>optout import prend un fichier de classeur</translation>
    </message>
    <message>
        <source>optout import needs --sheet, --column and --rows</source>
        <translation>optout import demande --sheet, --column et --rows</translation>
    </message>
    <message>
        <source>--rows takes FIRST:LAST, for example 2:5000</source>
        <translation>--rows prend PREMIÈRE:DERNIÈRE, par exemple 2:5000</translation>
    </message>
    <message>
        <source>)
Reason: </source>
        <translation>)
Raison&#xa0;: </translation>
    </message>
    <message>
        <source> (national numbers need --country or --code)</source>
        <translation> (les numéros nationaux demandent --country ou --code)</translation>
    </message>
    <message>
        <source>the column holds no phone numbers</source>
        <translation>la colonne ne contient aucun numéro de téléphone</translation>
    </message>
    <message>
        <source>unknown optout action: </source>
        <translation>action optout inconnue&#xa0;: </translation>
    </message>
    <message>
        <source> (add, remove, list or import)</source>
        <translation> (add, remove, list ou import)</translation>
    </message>
    <message>
        <source>Keep the do-not-send list.</source>
        <translation>Tenir la liste d&apos;opposition.</translation>
    </message>
    <message>
        <source>The do-not-send list holds the numbers that must never get a text. Every
send, of the window and of tarnwick-cli send (--resume too), leaves them out
and says how many it left out. The list is the file doNotSend.txt in the
program folder, one number a line in international digits (254712345678).

Numbers compare as a send writes them: &quot;+254712345678&quot;, &quot;00254712345678&quot;,
&quot;254712345678&quot; and, for Kenya, &quot;0712 345 678&quot; are one number. A number
without &quot;+&quot; or &quot;00&quot; gets the calling code of --country or --code, or of
the country of the last send.

add and remove take numbers as arguments, several in one argument when
separated by commas or semicolons; when one of them is not a phone number,
nothing changes. import adds the numbers of a workbook column, every row
from FIRST to LAST alike (a heading row is named as left out, as is any cell
that is no phone number).</source>
        <translation>La liste d&apos;opposition contient les numéros qui ne doivent jamais recevoir
de texte. Chaque envoi, depuis la fenêtre comme par tarnwick-cli send
(--resume aussi), les écarte et dit combien il en a écarté. La liste est le
fichier doNotSend.txt du dossier du programme, un numéro par ligne en
chiffres internationaux (254712345678).

Les numéros se comparent tels qu&apos;un envoi les écrit&#xa0;: &quot;+254712345678&quot;,
&quot;00254712345678&quot;, &quot;254712345678&quot; et, pour le Kenya, &quot;0712 345 678&quot; sont un
seul numéro. Un numéro sans &quot;+&quot; ni &quot;00&quot; reçoit l&apos;indicatif de --country ou
--code, ou celui du pays du dernier envoi.

add et remove prennent les numéros en arguments, plusieurs dans un même
argument s&apos;ils sont séparés par des virgules ou des points-virgules&#xa0;; si l&apos;un
d&apos;eux n&apos;est pas un numéro de téléphone, rien ne change. import ajoute les
numéros d&apos;une colonne d&apos;un classeur, chaque ligne de PREMIÈRE à DERNIÈRE de
la même façon (une ligne d&apos;en-tête est signalée comme écartée, comme toute
cellule qui n&apos;est pas un numéro).</translation>
    </message>
    <message>
        <source>The country whose code national numbers get (as for
send).</source>
        <translation>Le pays dont l&apos;indicatif s&apos;ajoute aux numéros
nationaux (comme pour send).</translation>
    </message>
    <message>
        <source>The calling code national numbers get (&quot;254&quot;).</source>
        <translation>L&apos;indicatif ajouté aux numéros nationaux (&quot;254&quot;).</translation>
    </message>
    <message>
        <source>import: the worksheet&apos;s name.</source>
        <translation>import&#xa0;: le nom de la feuille.</translation>
    </message>
    <message>
        <source>import: the column&apos;s letters.</source>
        <translation>import&#xa0;: les lettres de la colonne.</translation>
    </message>
    <message>
        <source>import: the rows to read.</source>
        <translation>import&#xa0;: les lignes à lire.</translation>
    </message>
    <message>
        <source>list: text (the default, one number a line) or json:
an object with &quot;numbers&quot; and &quot;count&quot;.</source>
        <translation>list&#xa0;: text (par défaut, un numéro par ligne) ou json&#xa0;:
un objet avec &quot;numbers&quot; et &quot;count&quot;.</translation>
    </message>
    <message>
        <source>unexpected argument: </source>
        <translation>argument inattendu&#xa0;: </translation>
    </message>
    <message>
        <source>give the numbers with one of --to and --to-file</source>
        <translation>indiquez les numéros avec --to ou --to-file</translation>
    </message>
    <message>
        <source>give the text with one of --text and --text-file</source>
        <translation>indiquez le texte avec --text ou --text-file</translation>
    </message>
    <message>
        <source>standard input can give the numbers or the text, not both</source>
        <translation>l&apos;entrée standard peut donner les numéros ou le texte, pas les deux</translation>
    </message>
    <message>
        <source>nothing sent: there is no terminal to confirm the send on; add --yes</source>
        <translation>rien n&apos;a été envoyé&#xa0;: pas de terminal pour confirmer l&apos;envoi&#xa0;; ajoutez --yes</translation>
    </message>
    <message>
        <source>the text cannot be personalised: </source>
        <translation>le texte ne peut pas être personnalisé&#xa0;: </translation>
    </message>
    <message>
        <source>; they get the text with the value empty (--keep-empty)</source>
        <translation>; ils reçoivent le texte avec la valeur vide (--keep-empty)</translation>
    </message>
    <message>
        <source>; they are left out (--keep-empty sends them)</source>
        <translation>; ils sont écartés (--keep-empty les envoie)</translation>
    </message>
    <message>
        <source>nothing sent: no row of the range gets a text</source>
        <translation>rien n&apos;a été envoyé&#xa0;: aucune ligne de la plage ne reçoit de texte</translation>
    </message>
    <message numerus="yes">
        <source>%1, sheet %2, %n row(s)</source>
        <translation>
            <numerusform>%1, feuille %2, %n ligne</numerusform>
            <numerusform>%1, feuille %2, %n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source> (give its name, its two-letter code or its calling code)</source>
        <translation> (indiquez son nom, son code à deux lettres ou son indicatif)</translation>
    </message>
    <message>
        <source>nothing sent: </source>
        <translation>rien n&apos;a été envoyé&#xa0;: </translation>
    </message>
    <message numerus="yes">
        <source>tarnwick-cli: %n number(s) of send %1 may have been delivered (no readable answer came for them); they are left out: check the delivered log, then add --resend-unknown to send them again</source>
        <translation>
            <numerusform>tarnwick-cli&#xa0;: %n numéro de l&apos;envoi %1 a peut-être été remis (aucune réponse lisible n&apos;est arrivée)&#xa0;; il est écarté&#xa0;: vérifiez le journal de remise, puis ajoutez --resend-unknown pour le renvoyer</numerusform>
            <numerusform>tarnwick-cli&#xa0;: %n numéros de l&apos;envoi %1 ont peut-être été remis (aucune réponse lisible n&apos;est arrivée)&#xa0;; ils sont écartés&#xa0;: vérifiez le journal de remise, puis ajoutez --resend-unknown pour les renvoyer</numerusform>
        </translation>
    </message>
    <message>
        <source>send %1</source>
        <translation>envoi %1</translation>
    </message>
    <message>
        <source>nothing sent: every number left in send %1 may have been delivered</source>
        <translation>rien n&apos;a été envoyé&#xa0;: chaque numéro restant de l&apos;envoi %1 a peut-être été remis</translation>
    </message>
    <message>
        <source>nothing sent: send %1 is being sent by another Tarnwick program (process %2)</source>
        <translation>rien n&apos;a été envoyé&#xa0;: l&apos;envoi %1 est en cours dans un autre programme Tarnwick (processus %2)</translation>
    </message>
    <message>
        <source>no unfinished send to resume</source>
        <translation>aucun envoi inachevé à reprendre</translation>
    </message>
    <message>
        <source>cannot read the text from </source>
        <translation>impossible de lire le texte depuis </translation>
    </message>
    <message>
        <source>cannot read the numbers from </source>
        <translation>impossible de lire les numéros depuis </translation>
    </message>
    <message numerus="yes">
        <source>Dry run: %n phone number(s), </source>
        <translation>
            <numerusform>Essai à blanc&#xa0;: %n numéro, </numerusform>
            <numerusform>Essai à blanc&#xa0;: %n numéros, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n request(s), country %1; nothing is sent</source>
        <translation>
            <numerusform>%n requête, pays %1&#xa0;; rien n&apos;est envoyé</numerusform>
            <numerusform>%n requêtes, pays %1&#xa0;; rien n&apos;est envoyé</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: </source>
        <translation>Remarque&#xa0;: </translation>
    </message>
    <message numerus="yes">
        <source>Batch %1 (%n number(s)): %2</source>
        <translation>
            <numerusform>Lot %1 (%n numéro)&#xa0;: %2</numerusform>
            <numerusform>Lot %1 (%n numéros)&#xa0;: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>  Text: </source>
        <translation>  Texte&#xa0;: </translation>
    </message>
    <message>
        <source>Texts, one a recipient:</source>
        <translation>Textes, un par destinataire&#xa0;:</translation>
    </message>
    <message>
        <source>the account names no country: give --country or --code</source>
        <translation>le compte n&apos;indique aucun pays&#xa0;: indiquez --country ou --code</translation>
    </message>
    <message>
        <source>stopping after the batch on its way (Ctrl+C again quits now)</source>
        <translation>arrêt après le lot en cours (Ctrl+C encore une fois quitte tout de suite)</translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers not sent (%3 refused or not carried out, %4 pending); they are in the send journal (run %5): tarnwick-cli send --resume</source>
        <translation>%1 numéros sur %2 non envoyés (%3 refusés ou non exécutés, %4 en attente)&#xa0;; ils sont dans le registre des envois (envoi %5)&#xa0;: tarnwick-cli send --resume</translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers may have been delivered (no readable answer); check the delivered log: tarnwick-cli send --resume %3 --resend-unknown sends them again</source>
        <translation>%1 numéros sur %2 ont peut-être été remis (aucune réponse lisible)&#xa0;; vérifiez le journal de remise&#xa0;: tarnwick-cli send --resume %3 --resend-unknown les renvoie</translation>
    </message>
    <message>
        <source>quit during a send: the numbers not sent are in the send journal (run %1); tarnwick-cli send --resume sends them</source>
        <translation>arrêt pendant un envoi&#xa0;: les numéros non envoyés sont dans le registre des envois (envoi %1)&#xa0;; tarnwick-cli send --resume les envoie</translation>
    </message>
    <message>
        <source>nothing sent: some of these numbers got this text within the last 24 hours; add --allow-repeat to send anyway</source>
        <translation>rien n&apos;a été envoyé&#xa0;: certains de ces numéros ont reçu ce texte au cours des dernières 24 heures&#xa0;; ajoutez --allow-repeat pour envoyer quand même</translation>
    </message>
    <message>
        <source>nothing sent: the send was cancelled</source>
        <translation>rien n&apos;a été envoyé&#xa0;: l&apos;envoi a été annulé</translation>
    </message>
    <message>
        <source>nothing sent: the program is not complete: </source>
        <translation>rien n&apos;a été envoyé&#xa0;: le programme est incomplet&#xa0;: </translation>
    </message>
    <message>
        <source>the histories or the saved state could not be written</source>
        <translation>les historiques ou l&apos;état enregistré n&apos;ont pas pu être écrits</translation>
    </message>
    <message>
        <source>Credit left: </source>
        <translation>Crédits restants&#xa0;: </translation>
    </message>
    <message>
        <source>Sent: %1 of %2 phone numbers accepted</source>
        <translation>Envoyé&#xa0;: %1 numéros acceptés sur %2</translation>
    </message>
    <message>
        <source>the program is not complete: </source>
        <translation>le programme est incomplet&#xa0;: </translation>
    </message>
    <message>
        <source>tarnwick-cli: the sent log could not be written: </source>
        <translation>tarnwick-cli&#xa0;: le journal des envois n&apos;a pas pu être écrit&#xa0;: </translation>
    </message>
    <message>
        <source>Send a text to a list of numbers.</source>
        <translation>Envoyer un texte à une liste de numéros.</translation>
    </message>
    <message>
        <source>Sends as the window&apos;s Send button does: the country code is put in front of
the numbers that lack it, a list of 50 numbers or more goes out in batches of
50, the credits are checked first, and the sent log, the histories, the saved
state and the send journal are written.

The confirmation is printed and asked on the terminal. Without a terminal
(a script, cron) nothing is sent unless --yes is given. With --yes, a list that
got the same text within the last 24 hours is refused unless --allow-repeat is
given too.

Ctrl+C stops after the batch on its way, like the window&apos;s Stop button; the
numbers not sent stay in the send journal and --resume sends them. A second
Ctrl+C quits at once (the batch on its way is then marked as unknown).

Numbers are separated by commas, semicolons or line breaks.

With --merge each row of the worksheet gets its own text: {B} in the text
stands for the row&apos;s cell in column B, {name} for the cell of the column
headed &quot;name&quot; in the range&apos;s first row; {{ and }} write braces. Rows with
the same text share batches of 50. A row whose placeholder is empty is
named and left out unless --keep-empty is given.

The progress log, the progress and the messages go to standard error; the
result (the credits left and the numbers accepted) to standard output.</source>
        <translation>Envoie comme le bouton «&#xa0;Envoyer&#xa0;» de la fenêtre&#xa0;: l&apos;indicatif du pays est
ajouté devant les numéros qui ne l&apos;ont pas, une liste de 50 numéros ou plus
part par lots de 50, les crédits sont vérifiés d&apos;abord, et le journal des
envois, les historiques, l&apos;état enregistré et le registre des envois sont
écrits.

La confirmation s&apos;affiche et se demande dans le terminal. Sans terminal (un
script, cron), rien n&apos;est envoyé sans --yes. Avec --yes, une liste qui a
reçu le même texte au cours des dernières 24 heures est refusée, sauf si
--allow-repeat est donné aussi.

Ctrl+C arrête après le lot en cours, comme le bouton «&#xa0;Arrêter&#xa0;» de la
fenêtre&#xa0;; les numéros non envoyés restent dans le registre des envois et
--resume les envoie. Un second Ctrl+C quitte aussitôt (le lot en cours est
alors marqué comme incertain).

Les numéros sont séparés par des virgules, des points-virgules ou des
retours à la ligne.

Avec --merge, chaque ligne de la feuille reçoit son propre texte&#xa0;: {B} dans
le texte désigne la cellule de la ligne dans la colonne B, {name} la cellule
de la colonne dont l&apos;en-tête est «&#xa0;name&#xa0;» dans la première ligne de la
plage&#xa0;; {{ et }} écrivent des accolades. Les lignes au même texte partagent
des lots de 50. Une ligne dont le champ est vide est signalée et écartée,
sauf avec --keep-empty.

Le suivi, la progression et les messages vont sur la sortie d&apos;erreur&#xa0;; le
résultat (les crédits restants et les numéros acceptés) sur la sortie
standard.</translation>
    </message>
    <message>
        <source>The numbers, comma-separated.</source>
        <translation>Les numéros, séparés par des virgules.</translation>
    </message>
    <message>
        <source>Read the numbers from FILE; &quot;-&quot; reads standard input.</source>
        <translation>Lire les numéros dans FICHIER&#xa0;; &quot;-&quot; lit l&apos;entrée standard.</translation>
    </message>
    <message>
        <source>The text.</source>
        <translation>Le texte.</translation>
    </message>
    <message>
        <source>Read the text from F (UTF-8); &quot;-&quot; reads standard
input.</source>
        <translation>Lire le texte dans F (UTF-8)&#xa0;; &quot;-&quot; lit l&apos;entrée
standard.</translation>
    </message>
    <message>
        <source>The country whose code goes in front: its name in any
letter case (&quot;kenya&quot;), its two-letter code (&quot;KE&quot;),
its calling code (&quot;254&quot;) or the window&apos;s entry
(&quot;Kenya +254&quot;).</source>
        <translation>Le pays dont l&apos;indicatif est ajouté devant&#xa0;: son nom,
majuscules ou minuscules (&quot;kenya&quot;), son code à deux
lettres (&quot;KE&quot;), son indicatif (&quot;254&quot;) ou l&apos;entrée de
la fenêtre (&quot;Kenya +254&quot;).</translation>
    </message>
    <message>
        <source>The calling code to put in front (&quot;254&quot;).
Neither: the country of the account.</source>
        <translation>L&apos;indicatif à ajouter devant (&quot;254&quot;).
Sans l&apos;un ni l&apos;autre&#xa0;: le pays du compte.</translation>
    </message>
    <message>
        <source>Send as Unicode (65 characters an SMS).</source>
        <translation>Envoyer en Unicode (65 caractères par SMS).</translation>
    </message>
    <message>
        <source>Do not ask for confirmation.</source>
        <translation>Ne pas demander de confirmation.</translation>
    </message>
    <message>
        <source>With --yes, send even when the list got this text within
the last 24 hours.</source>
        <translation>Avec --yes, envoyer même si la liste a reçu ce texte au
cours des dernières 24 heures.</translation>
    </message>
    <message>
        <source>Print the requests that would go out and every note
the confirmation would show; send nothing and do not
contact the service.</source>
        <translation>Afficher les requêtes qui partiraient et chaque remarque
de la confirmation&#xa0;; ne rien envoyer et ne pas
contacter le service.</translation>
    </message>
    <message>
        <source>Personalise: the numbers and the values of the text&apos;s
placeholders come from the rows of this workbook.</source>
        <translation>Personnaliser&#xa0;: les numéros et les valeurs des champs
du texte viennent des lignes de ce classeur.</translation>
    </message>
    <message>
        <source>With --merge, the worksheet&apos;s name.</source>
        <translation>Avec --merge, le nom de la feuille.</translation>
    </message>
    <message>
        <source>With --merge, the column of the numbers.</source>
        <translation>Avec --merge, la colonne des numéros.</translation>
    </message>
    <message>
        <source>With --merge, the first and the last row (the first holds
the headings); the default is 1:32767.</source>
        <translation>Avec --merge, la première et la dernière ligne (la
première porte les en-têtes)&#xa0;; par défaut 1:32767.</translation>
    </message>
    <message>
        <source>With --merge, send rows whose placeholder is empty with
the value left empty.</source>
        <translation>Avec --merge, envoyer aussi les lignes dont le champ est
vide, avec la valeur laissée vide.</translation>
    </message>
    <message>
        <source>Send again the numbers an unfinished send left in the
journal (the newest one, or run RUN). Numbers that may
have been delivered (no readable answer) are left out.</source>
        <translation>Renvoyer les numéros qu&apos;un envoi inachevé a laissés
dans le registre (le plus récent, ou l&apos;envoi RUN). Les
numéros peut-être remis (aucune réponse lisible) sont
écartés.</translation>
    </message>
    <message>
        <source>With --resume, send again the numbers that may have been
delivered too (check the delivered log first).</source>
        <translation>Avec --resume, renvoyer aussi les numéros peut-être
remis (vérifiez d&apos;abord le journal de remise).</translation>
    </message>
    <message>
        <source>text (the default) or json: the result (with --dry-run
the requests and the notes) as one JSON object.</source>
        <translation>text (par défaut) ou json&#xa0;: le résultat (avec --dry-run,
les requêtes et les remarques) en un objet JSON.</translation>
    </message>
    <message>
        <source>no login: run tarnwick-cli login --email E first</source>
        <translation>pas de connexion&#xa0;: lancez d&apos;abord tarnwick-cli login --email E</translation>
    </message>
    <message>
        <source>login failed: </source>
        <translation>échec de la connexion&#xa0;: </translation>
    </message>
    <message>
        <source>the service did not answer</source>
        <translation>le service n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>login refused: wrong e-mail or password</source>
        <translation>connexion refusée&#xa0;: e-mail ou mot de passe erroné</translation>
    </message>
    <message>
        <source>login failed: the service&apos;s reply was not understood</source>
        <translation>échec de la connexion&#xa0;: la réponse du service n&apos;a pas été comprise</translation>
    </message>
    <message>
        <source>tarnwick-cli: the login will not be remembered: %1; give --email again next time</source>
        <translation>tarnwick-cli&#xa0;: la connexion ne sera pas mémorisée&#xa0;: %1&#xa0;; indiquez de nouveau --email la prochaine fois</translation>
    </message>
    <message>
        <source>logged in, but the login could not be saved in %1 (%2): the next command would not use it</source>
        <translation>connecté, mais la connexion n&apos;a pas pu être enregistrée dans %1 (%2)&#xa0;: la commande suivante ne l&apos;utiliserait pas</translation>
    </message>
    <message numerus="yes">
        <source>Total: %n phone number(s)</source>
        <translation>
            <numerusform>Total&#xa0;: %n numéro</numerusform>
            <numerusform>Total&#xa0;: %n numéros</numerusform>
        </translation>
    </message>
    <message>
        <source>Send?</source>
        <translation>Envoyer&#xa0;?</translation>
    </message>
    <message numerus="yes">
        <source>progress: %1/%2 batches, %n number(s) accepted, %3 s</source>
        <translation>
            <numerusform>progression&#xa0;: %1/%2 lots, %n numéro accepté, %3 s</numerusform>
            <numerusform>progression&#xa0;: %1/%2 lots, %n numéros acceptés, %3 s</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/>[%1%2] %3/%4 batches, %5 accepted, %6:%7</source>
        <translation><byte value="xd"/>[%1%2] %3/%4 lots, %5 acceptés, %6:%7</translation>
    </message>
    <message>
        <source>add --unicode</source>
        <translation>ajoutez --unicode</translation>
    </message>
    <message>
        <source>COMMON OPTIONS</source>
        <translation>OPTIONS COMMUNES</translation>
    </message>
    <message>
        <source>EXIT STATUS</source>
        <translation>CODE DE SORTIE</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>SYNOPSIS</source>
        <translation>SYNOPSIS</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>COMMANDS</source>
        <translation>COMMANDES</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>FICHIERS</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>--shared and --not-shared exclude each other</source>
        <translation>--shared et --not-shared s&apos;excluent mutuellement</translation>
    </message>
    <message>
        <source>noted by the user</source>
        <translation>signalé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>the note could not be kept: </source>
        <translation>la note n&apos;a pas pu être conservée&#xa0;: </translation>
    </message>
    <message>
        <source>others send on this account (%1): its credit count only hints whether a batch in doubt went out; tarnwick-cli credit --not-shared clears this note</source>
        <translation>d&apos;autres envoient sur ce compte (%1)&#xa0;: ses crédits ne donnent qu&apos;un indice sur le départ d&apos;un lot incertain&#xa0;; tarnwick-cli credit --not-shared efface cette note</translation>
    </message>
    <message>
        <source>Logs in with the stored login and prints the number of SMS credits left.
A batch whose answer was lost is settled by the credit count while the
count is what this program&apos;s own sends explain; once others are seen
sending on the account, the count is only a hint until the note is cleared.</source>
        <translation>Se connecte avec la connexion enregistrée et affiche le nombre de crédits
SMS restants. Un lot dont la réponse s&apos;est perdue est réglé d&apos;après les
crédits tant que leur nombre s&apos;explique par les seuls envois de ce
programme&#xa0;; dès que d&apos;autres envoient sur le compte, les crédits ne sont
plus qu&apos;un indice jusqu&apos;à ce que la note soit effacée.</translation>
    </message>
    <message>
        <source>text (the default) or json: an object with the account,
its credits and whether others send on it.</source>
        <translation>text (par défaut) ou json&#xa0;: un objet avec le compte,
ses crédits et si d&apos;autres envoient dessus.</translation>
    </message>
    <message>
        <source>note that others send on this account.</source>
        <translation>noter que d&apos;autres envoient sur ce compte.</translation>
    </message>
    <message>
        <source>clear that note: nobody else sends on it.</source>
        <translation>effacer cette note&#xa0;: personne d&apos;autre n&apos;envoie dessus.</translation>
    </message>
    <message>
        <source>batch %1: %2</source>
        <translation>lot %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the CSV could not be written to standard output</source>
        <translation>le CSV n&apos;a pas pu être écrit sur la sortie standard</translation>
    </message>
    <message>
        <source>journal takes nothing, show RUN, settle RUN or export RUN [FILE]</source>
        <translation>journal ne prend rien, show ENVOI, settle ENVOI ou export ENVOI [FICHIER]</translation>
    </message>
    <message>
        <source>Lists every send (run) with its start, account, counts of accepted, refused,
unknown (may have been delivered) and pending numbers, the numbers the
do-not-send list left out (not in the total), and whether it is finished. A
personalised send shows its template, marked [template]. Unfinished runs are
offered again by the window&apos;s next start and by tarnwick-cli send --resume.

show RUN lists the numbers of one run by outcome. settle RUN records what the
service&apos;s delivered log says of the numbers that may have been delivered:
--delivered (they were: accepted), --not-delivered (they were not: send
--resume RUN sends them), or --clear (nothing more of the run is sent).

export RUN writes the numbers of one run with their outcomes as CSV, the
file the window&apos;s Sends window exports: a header line, then one line a number
(number,outcome,batch), the outcome accepted, refused, unknown, pending or
excluded (left out as on the do-not-send list, in no batch), every line ended
by CR LF. It goes to FILE (replaced whole, or left as it was when it cannot
be written; readable by the owner only), or to standard output without FILE.</source>
        <translation>Liste chaque envoi avec son début, son compte, le nombre de numéros
acceptés, refusés, incertains (peut-être remis) et en attente, les numéros
que la liste d&apos;opposition a écartés (hors total), et s&apos;il est terminé. Un
envoi personnalisé montre son modèle, marqué [template]. Les envois
inachevés sont proposés de nouveau au prochain démarrage de la fenêtre et
par tarnwick-cli send --resume.

show ENVOI liste les numéros d&apos;un envoi par résultat. settle ENVOI consigne
ce que dit le journal de remise du service des numéros peut-être remis&#xa0;:
--delivered (ils l&apos;ont été&#xa0;: acceptés), --not-delivered (ils ne l&apos;ont pas
été&#xa0;: send --resume ENVOI les envoie) ou --clear (rien de plus n&apos;est envoyé
pour cet envoi).

export ENVOI écrit les numéros d&apos;un envoi avec leurs résultats en CSV, le
fichier qu&apos;exporte la fenêtre «&#xa0;Envois&#xa0;»&#xa0;: une ligne d&apos;en-tête, puis une
ligne par numéro (number,outcome,batch), le résultat valant accepted,
refused, unknown, pending ou excluded (écarté par la liste d&apos;opposition,
dans aucun lot), chaque ligne terminée par CR LF. Il va dans FICHIER
(remplacé en entier, ou laissé tel quel s&apos;il ne peut pas être écrit&#xa0;;
lisible par le seul propriétaire), ou sur la sortie standard sans FICHIER.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>The file could not be saved; its old copy was kept:</source>
        <translation>Le fichier n&apos;a pas pu être enregistré&#xa0;; son ancienne version a été gardée&#xa0;:</translation>
    </message>
    <message>
        <source>The file could not be created:</source>
        <translation>Le fichier n&apos;a pas pu être créé&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Workbooks</name>
    <message>
        <source>the stream &quot;%1&quot; cannot be read</source>
        <translation>le flux «&#xa0;%1&#xa0;» ne peut pas être lu</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; does not start with a BOF record</source>
        <translation>le flux «&#xa0;%1&#xa0;» ne commence pas par un enregistrement BOF</translation>
    </message>
    <message>
        <source>Excel 2.x to 4.0 workbooks (BIFF%1)</source>
        <translation>les classeurs Excel 2.x à 4.0 (BIFF%1)</translation>
    </message>
    <message>
        <source>the BIFF version %1 of the stream &quot;%2&quot;</source>
        <translation>la version BIFF %1 du flux «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <source>the record at byte %1 of the stream &quot;%2&quot; runs past its end</source>
        <translation>l&apos;enregistrement à l&apos;octet %1 du flux «&#xa0;%2&#xa0;» dépasse sa fin</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; is BIFF5 but holds a shared string table</source>
        <translation>le flux «&#xa0;%1&#xa0;» est en BIFF5 mais contient une table de chaînes partagées</translation>
    </message>
    <message>
        <source>the shared string table ends inside its header</source>
        <translation>la table de chaînes partagées se termine dans son en-tête</translation>
    </message>
    <message>
        <source>the shared string table claims %1 strings; string %2 runs past its records</source>
        <translation>la table de chaînes partagées annonce %1 chaînes&#xa0;; la chaîne %2 dépasse ses enregistrements</translation>
    </message>
    <message>
        <source>there is no sheet %1 or column %2</source>
        <translation>il n&apos;y a pas de feuille %1 ou de colonne %2</translation>
    </message>
    <message>
        <source>the records of sheet &quot;%1&quot; do not start with a BOF record at byte %2 of the workbook stream</source>
        <translation>les enregistrements de la feuille «&#xa0;%1&#xa0;» ne commencent pas par un enregistrement BOF à l&apos;octet %2 du flux du classeur</translation>
    </message>
    <message>
        <source>chart sheets (&quot;%1&quot; is one)</source>
        <translation>les feuilles de graphique («&#xa0;%1&#xa0;» en est une)</translation>
    </message>
    <message>
        <source>the text result of a formula runs past its record at byte %1 of the workbook stream</source>
        <translation>le résultat texte d&apos;une formule dépasse son enregistrement à l&apos;octet %1 du flux du classeur</translation>
    </message>
    <message>
        <source>shared string %1 is not in its table of %2</source>
        <translation>la chaîne partagée %1 n&apos;est pas dans sa table de %2</translation>
    </message>
    <message>
        <source>the text runs past its record at byte %1 of the workbook stream</source>
        <translation>le texte dépasse son enregistrement à l&apos;octet %1 du flux du classeur</translation>
    </message>
    <message>
        <source>the record at byte %1 of the workbook stream runs past its end</source>
        <translation>l&apos;enregistrement à l&apos;octet %1 du flux du classeur dépasse sa fin</translation>
    </message>
    <message>
        <source>the shared string table cannot be read</source>
        <translation>la table de chaînes partagées ne peut pas être lue</translation>
    </message>
    <message>
        <source>loops</source>
        <translation>boucle</translation>
    </message>
    <message>
        <source>leaves the file at sector %1</source>
        <translation>sort du fichier au secteur %1</translation>
    </message>
    <message>
        <source>the compound file ends inside its header</source>
        <translation>le fichier composé se termine dans son en-tête</translation>
    </message>
    <message>
        <source>the compound file&apos;s header is damaged</source>
        <translation>l&apos;en-tête du fichier composé est endommagé</translation>
    </message>
    <message>
        <source>the compound file&apos;s header names version %1 with sectors of 2^%2 bytes</source>
        <translation>l&apos;en-tête du fichier composé indique la version %1 avec des secteurs de 2^%2 octets</translation>
    </message>
    <message>
        <source>the compound file ends after its header</source>
        <translation>le fichier composé se termine après son en-tête</translation>
    </message>
    <message>
        <source>the compound file&apos;s header names a small-stream cutoff of %1 bytes</source>
        <translation>l&apos;en-tête du fichier composé indique un seuil de petits flux de %1 octets</translation>
    </message>
    <message>
        <source>the compound file&apos;s header claims more allocation table sectors than the file&apos;s %1</source>
        <translation>l&apos;en-tête du fichier composé annonce plus de secteurs de table d&apos;allocation que les %1 du fichier</translation>
    </message>
    <message>
        <source>the chain of allocation table sectors (DIFAT) leaves the file or runs short</source>
        <translation>la chaîne des secteurs de la table d&apos;allocation (DIFAT) sort du fichier ou est trop courte</translation>
    </message>
    <message>
        <source>an allocation table sector lies outside the file</source>
        <translation>un secteur de la table d&apos;allocation se trouve hors du fichier</translation>
    </message>
    <message>
        <source>the allocation table holds the reserved value %1</source>
        <translation>la table d&apos;allocation contient la valeur réservée %1</translation>
    </message>
    <message>
        <source>the directory&apos;s sector chain %1</source>
        <translation>la chaîne de secteurs du répertoire %1</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>est vide</translation>
    </message>
    <message>
        <source>the compound file&apos;s directory is larger than %1 MiB</source>
        <translation>le répertoire du fichier composé dépasse %1 Mio</translation>
    </message>
    <message>
        <source>directory entry %1 claims a name of %2 bytes</source>
        <translation>l&apos;entrée de répertoire %1 annonce un nom de %2 octets</translation>
    </message>
    <message>
        <source>directory entry %1 is of no kind a compound file has</source>
        <translation>l&apos;entrée de répertoire %1 n&apos;est d&apos;aucun type connu d&apos;un fichier composé</translation>
    </message>
    <message>
        <source>directory entry %1 links to entry %2, past the directory&apos;s %3</source>
        <translation>l&apos;entrée de répertoire %1 renvoie à l&apos;entrée %2, au-delà des %3 du répertoire</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; starts outside the file</source>
        <translation>le flux «&#xa0;%1&#xa0;» commence hors du fichier</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; claims %2 bytes, more than the whole file</source>
        <translation>le flux «&#xa0;%1&#xa0;» annonce %2 octets, plus que le fichier entier</translation>
    </message>
    <message>
        <source>the compound file&apos;s directory is empty</source>
        <translation>le répertoire du fichier composé est vide</translation>
    </message>
    <message>
        <source>the sector chain of the small-stream allocation table %1</source>
        <translation>la chaîne de secteurs de la table d&apos;allocation des petits flux %1</translation>
    </message>
    <message>
        <source>the sector chain of the small streams loops, leaves the file or runs short</source>
        <translation>la chaîne de secteurs des petits flux boucle, sort du fichier ou est trop courte</translation>
    </message>
    <message>
        <source>the sector chain of the stream &quot;%1&quot; %2</source>
        <translation>la chaîne de secteurs du flux «&#xa0;%1&#xa0;» %2</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; claims %2 bytes; its sectors hold %3</source>
        <translation>le flux «&#xa0;%1&#xa0;» annonce %2 octets&#xa0;; ses secteurs en contiennent %3</translation>
    </message>
    <message>
        <source>%1 ends before the sheet</source>
        <translation>%1 se termine avant la feuille</translation>
    </message>
    <message>
        <source>%1 holds a table inside a table</source>
        <translation>%1 contient une table dans une table</translation>
    </message>
    <message>
        <source>%1 ends inside a cell</source>
        <translation>%1 se termine dans une cellule</translation>
    </message>
    <message>
        <source>the zip archive&apos;s directory is damaged</source>
        <translation>le répertoire de l&apos;archive zip est endommagé</translation>
    </message>
    <message>
        <source>the sheet list of %1</source>
        <translation>la liste des feuilles de %1</translation>
    </message>
    <message>
        <source>an OpenDocument file without a spreadsheet</source>
        <translation>un fichier OpenDocument sans feuille de calcul</translation>
    </message>
    <message>
        <source>the file is not a workbook: %1</source>
        <translation>le fichier n&apos;est pas un classeur&#xa0;: %1</translation>
    </message>
    <message>
        <source>this program does not read %1</source>
        <translation>ce programme ne lit pas %1</translation>
    </message>
    <message>
        <source>the workbook is encrypted (%1)</source>
        <translation>le classeur est chiffré (%1)</translation>
    </message>
    <message>
        <source>the workbook is damaged: %1</source>
        <translation>le classeur est endommagé&#xa0;: %1</translation>
    </message>
    <message>
        <source>the workbook is nested too deeply: %1</source>
        <translation>le classeur est trop profondément imbriqué&#xa0;: %1</translation>
    </message>
    <message>
        <source>the workbook is over a limit: %1</source>
        <translation>le classeur dépasse une limite&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 entries</source>
        <translation>%1 contient plus de %2 entrées</translation>
    </message>
    <message>
        <source>%1 holds more than %2 characters</source>
        <translation>%1 contient plus de %2 caractères</translation>
    </message>
    <message>
        <source>an OpenDocument file that is no spreadsheet (%1)</source>
        <translation>un fichier OpenDocument qui n&apos;est pas une feuille de calcul (%1)</translation>
    </message>
    <message>
        <source>a zip archive without a workbook in it</source>
        <translation>une archive zip sans classeur</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>il ne peut pas être ouvert</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
    <message>
        <source>its content is none of .xls, .xlsx, .ods or text</source>
        <translation>son contenu n&apos;est ni .xls, ni .xlsx, ni .ods, ni du texte</translation>
    </message>
    <message>
        <source>sheets other than worksheets (&quot;%1&quot; is one)</source>
        <translation>les feuilles autres que des feuilles de calcul («&#xa0;%1&#xa0;» en est une)</translation>
    </message>
    <message>
        <source>a compound file without a workbook stream (a Word or other Office file)</source>
        <translation>un fichier composé sans flux de classeur (un fichier Word ou un autre fichier Office)</translation>
    </message>
    <message>
        <source>an .xls file may be at most %1 bytes; this one is %2</source>
        <translation>un fichier .xls peut faire au plus %1 octets&#xa0;; celui-ci en fait %2</translation>
    </message>
    <message>
        <source>%1 holds more than %2 strings or %3 characters in them</source>
        <translation>%1 contient plus de %2 chaînes ou %3 caractères au total</translation>
    </message>
    <message>
        <source>the styles of %1</source>
        <translation>les styles de %1</translation>
    </message>
    <message>
        <source>%1 ends before its sheet data does</source>
        <translation>%1 se termine avant la fin de ses données de feuille</translation>
    </message>
    <message>
        <source>%1 names the cell &quot;%2&quot;, which is no cell</source>
        <translation>%1 nomme la cellule «&#xa0;%2&#xa0;», qui n&apos;en est pas une</translation>
    </message>
    <message>
        <source>%1 names row &quot;%2&quot; after row %3</source>
        <translation>%1 nomme la ligne «&#xa0;%2&#xa0;» après la ligne %3</translation>
    </message>
    <message>
        <source>the shared string index &quot;%1&quot; is no number</source>
        <translation>l&apos;index de chaîne partagée «&#xa0;%1&#xa0;» n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>a number is written in more than %1 characters</source>
        <translation>un nombre est écrit avec plus de %1 caractères</translation>
    </message>
    <message>
        <source>the number &quot;%1&quot; cannot be read</source>
        <translation>le nombre «&#xa0;%1&#xa0;» ne peut pas être lu</translation>
    </message>
    <message>
        <source>the cell type &quot;%1&quot; is none a workbook has</source>
        <translation>le type de cellule «&#xa0;%1&#xa0;» n&apos;existe pas dans un classeur</translation>
    </message>
    <message>
        <source>shared string %1 is not in its table</source>
        <translation>la chaîne partagée %1 n&apos;est pas dans sa table</translation>
    </message>
    <message>
        <source>a zip package without a workbook part</source>
        <translation>un paquet zip sans partie classeur</translation>
    </message>
    <message>
        <source>%1 lists no sheet</source>
        <translation>%1 ne liste aucune feuille</translation>
    </message>
    <message>
        <source>%1 holds a document type declaration</source>
        <translation>%1 contient une déclaration de type de document</translation>
    </message>
    <message>
        <source>%1 nests elements more than %2 levels deep</source>
        <translation>%1 imbrique des éléments sur plus de %2 niveaux</translation>
    </message>
    <message>
        <source>%1 holds a tag or text longer than %2 MiB</source>
        <translation>%1 contient une balise ou un texte de plus de %2 Mio</translation>
    </message>
    <message>
        <source>%1 cannot be inflated</source>
        <translation>%1 ne peut pas être décompressé</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 bytes</source>
        <translation>%1 dépasse %2 octets une fois décompressé</translation>
    </message>
    <message>
        <source>%1 is not well-formed XML</source>
        <translation>%1 n&apos;est pas du XML bien formé</translation>
    </message>
    <message>
        <source>the member %1 is missing</source>
        <translation>le membre %1 est manquant</translation>
    </message>
    <message>
        <source>zip encryption of %1</source>
        <translation>le chiffrement zip de %1</translation>
    </message>
    <message>
        <source>the compression method %1 (of %2)</source>
        <translation>la méthode de compression %1 (de %2)</translation>
    </message>
</context>
<context>
    <name>address_Porting</name>
    <message>
        <source>Unable to find sample file on </source>
        <translation>Fichier d&apos;exemple introuvable à l&apos;emplacement </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Sends one SMS text to a list of mobile numbers through a web SMS gateway.</source>
        <translation>Envoie un même texte SMS à une liste de numéros de mobile par une passerelle SMS web.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>Essayez «&#xa0;%1 --help&#xa0;» pour voir les options.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>argument inattendu&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>tarnwick::BulkSend</name>
    <message>
        <source>Credits is not enough to send %1 SMS</source>
        <translation>Les crédits ne suffisent pas pour envoyer %1 SMS</translation>
    </message>
    <message>
        <source>Batch %1</source>
        <translation>Le lot %1</translation>
    </message>
    <message>
        <source>The send request</source>
        <translation>La demande d&apos;envoi</translation>
    </message>
    <message>
        <source> failed: </source>
        <translation> a échoué&#xa0;: </translation>
    </message>
    <message>
        <source>the transfer failed</source>
        <translation>le transfert a échoué</translation>
    </message>
    <message>
        <source> Credits is not enough to send [</source>
        <translation> Les crédits ne suffisent pas pour envoyer à [</translation>
    </message>
    <message>
        <source> The send journal could not record batch %1 yet (%2); it is kept and written as soon as the journal can take it</source>
        <translation> Le registre des envois n&apos;a pas encore pu consigner le lot %1 (%2)&#xa0;; il est gardé et sera écrit dès que le registre pourra le prendre</translation>
    </message>
    <message>
        <source>The send</source>
        <translation>L&apos;envoi</translation>
    </message>
    <message>
        <source>: the credit count could not be read, so it may have been delivered</source>
        <translation>: les crédits n&apos;ont pas pu être lus, il a donc peut-être été remis</translation>
    </message>
    <message>
        <source> was delivered: confirmed by the credit count (%1 left)</source>
        <translation> a été remis&#xa0;: confirmé par les crédits (%1 restants)</translation>
    </message>
    <message>
        <source> was not carried out: the credit count did not change (%1); it can be sent again</source>
        <translation> n&apos;a pas été exécuté&#xa0;: les crédits n&apos;ont pas changé (%1)&#xa0;; il peut être renvoyé</translation>
    </message>
    <message>
        <source>: the credit count (%1, expected %2 or %3) cannot tell whether it went out, so it may have been delivered</source>
        <translation>: les crédits (%1, attendu %2 ou %3) ne permettent pas de savoir s&apos;il est parti&#xa0;; il a peut-être été remis</translation>
    </message>
    <message>
        <source>The text holds placeholders (%1) but is not personalised: every number gets them as typed</source>
        <translation>Le texte contient des champs (%1) mais n&apos;est pas personnalisé&#xa0;: chaque numéro les recevra tels quels</translation>
    </message>
    <message>
        <source>it holds more than %1 numbers</source>
        <translation>elle contient plus de %1 numéros</translation>
    </message>
    <message>
        <source> Total sending to %1 phone numbers</source>
        <translation> Envoi à %1 numéros au total</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Sending finished</source>
        <translation>Envoi terminé</translation>
    </message>
    <message>
        <source> The %1 sending for %2 phone numbers</source>
        <translation> Envoi %1 pour %2 numéros</translation>
    </message>
    <message>
        <source> The send journal could not record batch %1: </source>
        <translation> Le registre des envois n&apos;a pas pu consigner le lot %1&#xa0;: </translation>
    </message>
    <message>
        <source>Sending stopped</source>
        <translation>Envoi arrêté</translation>
    </message>
    <message>
        <source>: %1 of %2 phone numbers not sent</source>
        <translation>: %1 numéros sur %2 non envoyés</translation>
    </message>
    <message>
        <source> (batches %1)</source>
        <translation> (lots %1)</translation>
    </message>
    <message>
        <source>, they are kept in the send journal</source>
        <translation>, ils sont gardés dans le registre des envois</translation>
    </message>
    <message>
        <source>, they are back in the number box</source>
        <translation>, ils sont de retour dans la zone des numéros</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers may have been delivered</source>
        <translation>%1 numéros sur %2 ont peut-être été remis</translation>
    </message>
    <message>
        <source>: check the delivered log before resending; </source>
        <translation>: vérifiez le journal de remise avant de renvoyer&#xa0;; </translation>
    </message>
    <message>
        <source>they are kept apart in the send journal</source>
        <translation>ils sont mis à part dans le registre des envois</translation>
    </message>
    <message>
        <source>they are back in the number box, as you chose</source>
        <translation>ils sont de retour dans la zone des numéros, comme vous l&apos;avez choisi</translation>
    </message>
    <message>
        <source>they are kept apart, not in the number box</source>
        <translation>ils sont mis à part, hors de la zone des numéros</translation>
    </message>
    <message>
        <source> The send journal could not close the run: </source>
        <translation> Le registre des envois n&apos;a pas pu clore l&apos;envoi&#xa0;: </translation>
    </message>
    <message>
        <source> Closing once the batch on its way has its answer</source>
        <translation> Fermeture dès que le lot en cours aura sa réponse</translation>
    </message>
    <message>
        <source>a send is running</source>
        <translation>un envoi est en cours</translation>
    </message>
    <message numerus="yes">
        <source> The sent log got the entries of %n send(s) the program stopped during: </source>
        <translation>
            <numerusform> Le journal des envois a reçu l&apos;entrée de %n envoi interrompu par l&apos;arrêt du programme&#xa0;: </numerusform>
            <numerusform> Le journal des envois a reçu les entrées de %n envois interrompus par l&apos;arrêt du programme&#xa0;: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n phone number(s) the service accepted</source>
        <translation>
            <numerusform>%n numéro accepté par le service</numerusform>
            <numerusform>%n numéros acceptés par le service</numerusform>
        </translation>
    </message>
    <message>
        <source> The send of %1 was not put back: %2</source>
        <translation> L&apos;envoi du %1 n&apos;a pas été repris&#xa0;: %2</translation>
    </message>
    <message>
        <source>the credit count was %1 where this program&apos;s own sends leave %2</source>
        <translation>les crédits étaient de %1 alors que les envois de ce programme en laissent %2</translation>
    </message>
    <message>
        <source> The credit count grew by %1 since this program last knew it</source>
        <translation> Les crédits ont augmenté de %1 depuis la dernière fois que ce programme les a connus</translation>
    </message>
    <message>
        <source> The send journal could not keep the note: </source>
        <translation> Le registre des envois n&apos;a pas pu conserver la note&#xa0;: </translation>
    </message>
    <message>
        <source> Others seem to send on the account %1: %2. From now on its credit count is only a hint about numbers that may have been delivered; clear the note once nobody else sends on it</source>
        <translation> D&apos;autres semblent envoyer sur le compte %1&#xa0;: %2. Désormais, ses crédits ne sont plus qu&apos;un indice pour les numéros peut-être remis&#xa0;; effacez la note dès que personne d&apos;autre n&apos;envoie dessus</translation>
    </message>
    <message>
        <source>Batch %1: %2</source>
        <translation>Lot %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>the credit count was %1 at the end of the send, where this send&apos;s own batches leave %2</source>
        <translation>les crédits étaient de %1 à la fin de l&apos;envoi, alors que les lots de cet envoi en laissent %2</translation>
    </message>
    <message>
        <source>the credit count&apos;s verdict was withdrawn: %1</source>
        <translation>le verdict tiré des crédits a été retiré&#xa0;: %1</translation>
    </message>
    <message>
        <source>Batches %1 may have been delivered after all: </source>
        <translation>Les lots %1 ont peut-être été remis malgré tout&#xa0;: </translation>
    </message>
    <message>
        <source>The send may have been delivered after all: </source>
        <translation>L&apos;envoi a peut-être été remis malgré tout&#xa0;: </translation>
    </message>
    <message>
        <source>the credit count was %1 after batch %2, where this send&apos;s own batches explain only %3 or %4</source>
        <translation>les crédits étaient de %1 après le lot %2, alors que les lots de cet envoi n&apos;expliquent que %3 ou %4</translation>
    </message>
    <message>
        <source>credit count %1 where %2 or %3 was expected</source>
        <translation>crédits à %1 alors que %2 ou %3 étaient attendus</translation>
    </message>
    <message>
        <source>hint: the credit count fell by %1 while it was out (%2 left), as if it went out</source>
        <translation>indice&#xa0;: les crédits ont baissé de %1 pendant son envoi (%2 restants), comme s&apos;il était parti</translation>
    </message>
    <message>
        <source>hint: the credit count did not change while it was out (%1), as if it did not go out</source>
        <translation>indice&#xa0;: les crédits n&apos;ont pas changé pendant son envoi (%1), comme s&apos;il n&apos;était pas parti</translation>
    </message>
    <message>
        <source> may have been delivered; </source>
        <translation> a peut-être été remis&#xa0;; </translation>
    </message>
    <message>
        <source>, but others send on this account</source>
        <translation>, mais d&apos;autres envoient sur ce compte</translation>
    </message>
    <message>
        <source>delivered: confirmed by the credit count (%1 left)</source>
        <translation>remis&#xa0;: confirmé par les crédits (%1 restants)</translation>
    </message>
    <message>
        <source>not carried out: the credit count did not change (%1)</source>
        <translation>non exécuté&#xa0;: les crédits n&apos;ont pas changé (%1)</translation>
    </message>
    <message>
        <source> The send journal could not record what the credit count said: </source>
        <translation> Le registre des envois n&apos;a pas pu consigner ce qu&apos;indiquaient les crédits&#xa0;: </translation>
    </message>
    <message>
        <source>delivered, as the user found in the delivered log</source>
        <translation>remis, comme l&apos;utilisateur l&apos;a constaté dans le journal de remise</translation>
    </message>
    <message>
        <source>not delivered, as the user found in the delivered log</source>
        <translation>non remis, comme l&apos;utilisateur l&apos;a constaté dans le journal de remise</translation>
    </message>
</context>
<context>
    <name>tarnwick::DoNotSendWindow</name>
    <message>
        <source>Do-not-send list</source>
        <translation>Liste d&apos;opposition</translation>
    </message>
    <message>
        <source>No send, from this window or from tarnwick-cli, reaches these numbers.</source>
        <translation>Aucun envoi, depuis cette fenêtre ou par tarnwick-cli, n&apos;atteint ces numéros.</translation>
    </message>
    <message>
        <source>&amp;Numbers on the list:</source>
        <translation>&amp;Numéros de la liste&#xa0;:</translation>
    </message>
    <message>
        <source>0712 345 678, +254722000111</source>
        <translation>0712 345 678, +254722000111</translation>
    </message>
    <message>
        <source>N&amp;umber:</source>
        <translation>N&amp;uméro&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Add a column of a workbook</source>
        <translation>Ajouter une colonne d&apos;un classeur</translation>
    </message>
    <message>
        <source>&amp;Import from workbook...</source>
        <translation>&amp;Importer depuis un classeur...</translation>
    </message>
    <message>
        <source>&amp;Sheet:</source>
        <translation>&amp;Feuille&#xa0;:</translation>
    </message>
    <message>
        <source>C&amp;olumn:</source>
        <translation>C&amp;olonne&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;First row:</source>
        <translation>&amp;Première ligne&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Last row:</source>
        <translation>&amp;Dernière ligne&#xa0;:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Numbers without &quot;+&quot; or &quot;00&quot; need a country: choose one in the main window.</source>
        <translation>Les numéros sans «&#xa0;+&#xa0;» ni «&#xa0;00&#xa0;» ont besoin d&apos;un pays&#xa0;: choisissez-en un dans la fenêtre principale.</translation>
    </message>
    <message>
        <source>Numbers without &quot;+&quot; or &quot;00&quot; are read as numbers of %1.</source>
        <translation>Les numéros sans «&#xa0;+&#xa0;» ni «&#xa0;00&#xa0;» sont lus comme des numéros de %1.</translation>
    </message>
    <message>
        <source>The list could not be read, so it cannot be changed here.</source>
        <translation>La liste n&apos;a pas pu être lue, elle ne peut donc pas être modifiée ici.</translation>
    </message>
    <message>
        <source>The do-not-send list holds more than %1 numbers and is not read:
%2</source>
        <translation>La liste d&apos;opposition contient plus de %1 numéros et n&apos;est pas lue&#xa0;:
%2</translation>
    </message>
    <message>
        <source>The do-not-send list could not be read (%1):
%2</source>
        <translation>La liste d&apos;opposition n&apos;a pas pu être lue (%1)&#xa0;:
%2</translation>
    </message>
    <message numerus="yes">
        <source>; %n line(s) of the file hold no number and are ignored</source>
        <translation>
            <numerusform>; %n ligne du fichier ne contient aucun numéro et est ignorée</numerusform>
            <numerusform>; %n lignes du fichier ne contiennent aucun numéro et sont ignorées</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n number(s)</source>
        <translation>
            <numerusform>%n numéro</numerusform>
            <numerusform>%n numéros</numerusform>
        </translation>
    </message>
    <message>
        <source>Not a phone number: %1
Nothing was added.</source>
        <translation>Pas un numéro de téléphone&#xa0;: %1
Rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>The list holds at most %1 numbers. Nothing was added.</source>
        <translation>La liste contient au plus %1 numéros. Rien n&apos;a été ajouté.</translation>
    </message>
    <message>
        <source>Not a phone number: %1
Nothing was removed.</source>
        <translation>Pas un numéro de téléphone&#xa0;: %1
Rien n&apos;a été retiré.</translation>
    </message>
    <message>
        <source>Not on the do-not-send list: %1</source>
        <translation>Absent de la liste d&apos;opposition&#xa0;: %1</translation>
    </message>
    <message>
        <source>Give the sheet, the column and the first and last row of the numbers first.</source>
        <translation>Indiquez d&apos;abord la feuille, la colonne, et la première et la dernière ligne des numéros.</translation>
    </message>
    <message>
        <source>Workbook of numbers not to send to</source>
        <translation>Classeur des numéros à exclure</translation>
    </message>
    <message numerus="yes">
        <source>%n number(s) added; </source>
        <translation>
            <numerusform>%n numéro ajouté&#xa0;; </numerusform>
            <numerusform>%n numéros ajoutés&#xa0;; </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n were on the list already.</source>
        <translation>
            <numerusform>%n figurait déjà sur la liste.</numerusform>
            <numerusform>%n figuraient déjà sur la liste.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::Form1</name>
    <message>
        <source>Numbers history</source>
        <translation>Historique des numéros</translation>
    </message>
    <message>
        <source>Texts history</source>
        <translation>Historique des textes</translation>
    </message>
    <message>
        <source>Clear the numbers history</source>
        <translation>Effacer l&apos;historique des numéros</translation>
    </message>
    <message>
        <source>Clear the texts history</source>
        <translation>Effacer l&apos;historique des textes</translation>
    </message>
    <message>
        <source>Clear the numbers</source>
        <translation>Effacer les numéros</translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation>Effacer le texte</translation>
    </message>
    <message>
        <source>Total numbers</source>
        <translation>Total des numéros</translation>
    </message>
    <message>
        <source>Characters left</source>
        <translation>Caractères restants</translation>
    </message>
    <message>
        <source>Credit left</source>
        <translation>Crédits restants</translation>
    </message>
    <message>
        <source>Tarnwick V1.0 - Sending SMS from EXCEL</source>
        <translation>Tarnwick V1.0 – Envoi de SMS depuis EXCEL</translation>
    </message>
    <message>
        <source>&amp;Mobile number</source>
        <translation>Numéro de &amp;mobile</translation>
    </message>
    <message>
        <source>Total # :</source>
        <translation>Nombre&#xa0;:</translation>
    </message>
    <message>
        <source>SMS te&amp;xt</source>
        <translation>&amp;Texte du SMS</translation>
    </message>
    <message>
        <source>SMS the text would take if it were sent whole; it goes out as one SMS, cut where the characters left run out</source>
        <translation>SMS que prendrait le texte envoyé en entier&#xa0;; il part en un seul SMS, coupé là où les caractères restants s&apos;épuisent</translation>
    </message>
    <message>
        <source>The text holds characters that plain SMS cannot carry: tick &quot;Unicode text for local language&quot; or the recipients may see garbled characters</source>
        <translation>Le texte contient des caractères qu&apos;un SMS simple ne peut pas transmettre&#xa0;: cochez «&#xa0;Texte Unicode pour la langue locale&#xa0;», sinon les destinataires risquent de voir des caractères illisibles</translation>
    </message>
    <message>
        <source>Unicode text for local language </source>
        <translation>Texte Unicode pour la langue locale </translation>
    </message>
    <message>
        <source>Your &amp;country code</source>
        <translation>&amp;Indicatif de votre pays</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Check duplicate phones</source>
        <translation>Chercher les doublons</translation>
    </message>
    <message>
        <source>Import from excel</source>
        <translation>Importer depuis Excel</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>On Top Most</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Déroulement</translation>
    </message>
    <message>
        <source>Not Login</source>
        <translation>Non connecté</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Configuration</translation>
    </message>
    <message>
        <source>&amp;Setup and Login</source>
        <translation>&amp;Configurer et se connecter</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>&amp;Check local log file</source>
        <translation>Consulter le journal &amp;local</translation>
    </message>
    <message>
        <source>&amp;Check delivered log on web</source>
        <translation>Consulter le journal de &amp;remise sur le web</translation>
    </message>
    <message>
        <source>&amp;Do-not-send list...</source>
        <translation>Liste d&apos;&amp;opposition...</translation>
    </message>
    <message>
        <source>&amp;mApps</source>
        <translation>&amp;mApps</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About Tarnwick</source>
        <translation>À &amp;propos de Tarnwick</translation>
    </message>
    <message>
        <source>Select your &amp;country</source>
        <translation>Choisissez votre &amp;pays</translation>
    </message>
    <message>
        <source>Tarnwick %1<byte value="xd"/>
A desktop client for a web SMS gateway.<byte value="xd"/>
<byte value="xd"/>
Licence: MIT (see %3).<byte value="xd"/>
<byte value="xd"/>
Libraries, each under its own licence:<byte value="xd"/>
Qt %2 (LGPL-3)<byte value="xd"/>
libcurl (curl licence)<byte value="xd"/>
libzip (BSD-3-Clause)<byte value="xd"/>
libphonenumber (Apache-2.0) with protobuf (BSD-3-Clause)<byte value="xd"/>
SQLite (public domain)</source>
        <translation>Tarnwick %1<byte value="xd"/>
Un client de bureau pour une passerelle SMS web.<byte value="xd"/>
<byte value="xd"/>
Licence&#xa0;: MIT (voir %3).<byte value="xd"/>
<byte value="xd"/>
Bibliothèques, chacune sous sa propre licence&#xa0;:<byte value="xd"/>
Qt %2 (LGPL-3)<byte value="xd"/>
libcurl (licence curl)<byte value="xd"/>
libzip (BSD-3-Clause)<byte value="xd"/>
libphonenumber (Apache-2.0) avec protobuf (BSD-3-Clause)<byte value="xd"/>
SQLite (domaine public)</translation>
    </message>
    <message>
        <source>the file LICENSE</source>
        <translation>le fichier LICENSE</translation>
    </message>
    <message>
        <source>About Tarnwick</source>
        <translation>À propos de Tarnwick</translation>
    </message>
    <message>
        <source>Login account : </source>
        <translation>Compte connecté&#xa0;: </translation>
    </message>
    <message>
        <source>The delivered log cannot be shown: no private temporary file could be written for the browser in %1.</source>
        <translation>Le journal de remise ne peut pas être affiché&#xa0;: aucun fichier temporaire privé n&apos;a pu être écrit pour le navigateur dans %1.</translation>
    </message>
    <message>
        <source>The page cannot be shown: no web browser was found.<byte value="xd"/>
Install one (for example Firefox ESR or Chromium), or name one in the BROWSER environment variable.</source>
        <translation>La page ne peut pas être affichée&#xa0;: aucun navigateur web n&apos;a été trouvé.<byte value="xd"/>
Installez-en un (par exemple Firefox ESR ou Chromium), ou indiquez-en un dans la variable d&apos;environnement BROWSER.</translation>
    </message>
    <message>
        <source>tarnwick: %1 could not be saved (%2); %3</source>
        <translation>tarnwick&#xa0;: %1 n&apos;a pas pu être enregistré (%2)&#xa0;; %3</translation>
    </message>
    <message>
        <source>its old copy was kept</source>
        <translation>son ancienne version a été gardée</translation>
    </message>
    <message>
        <source>it was not created</source>
        <translation>il n&apos;a pas été créé</translation>
    </message>
    <message>
        <source>Some of what this session keeps could not be saved:</source>
        <translation>Une partie de ce que garde cette session n&apos;a pas pu être enregistrée&#xa0;:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Free some space or fix the folder, then Retry; Close anyway loses what was not saved.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Libérez de la place ou réparez le dossier, puis choisissez Réessayer&#xa0;; «&#xa0;Fermer quand même&#xa0;» perd ce qui n&apos;a pas été enregistré.</translation>
    </message>
    <message>
        <source>There is no sent log yet: it is started by the first send.</source>
        <translation>Il n&apos;y a pas encore de journal des envois&#xa0;: il commence avec le premier envoi.</translation>
    </message>
    <message>
        <source>The sent log cannot be shown: no text editor was found.<byte value="xd"/>
Install one (for example Mousepad, gedit or Kate). The sent log is the file %1.</source>
        <translation>Le journal des envois ne peut pas être affiché&#xa0;: aucun éditeur de texte n&apos;a été trouvé.<byte value="xd"/>
Installez-en un (par exemple Mousepad, gedit ou Kate). Le journal des envois est le fichier %1.</translation>
    </message>
    <message>
        <source>Stop personalising</source>
        <translation>Arrêter la personnalisation</translation>
    </message>
    <message>
        <source>Send rows with an empty value too</source>
        <translation>Envoyer aussi les lignes à valeur vide</translation>
    </message>
    <message>
        <source>Rows whose placeholder cell is empty get the text with that value left empty</source>
        <translation>Les lignes dont la cellule du champ est vide reçoivent le texte avec cette valeur laissée vide</translation>
    </message>
    <message>
        <source>%1, sheet %2</source>
        <translation>%1, feuille %2</translation>
    </message>
    <message>
        <source>an earlier send</source>
        <translation>un envoi précédent</translation>
    </message>
    <message>
        <source>The text cannot be personalised: %1</source>
        <translation>Le texte ne peut pas être personnalisé&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>Personalised: each number gets its own text, from %1, %n row(s)</source>
        <translation>
            <numerusform>Personnalisé&#xa0;: chaque numéro reçoit son propre texte, depuis %1, %n ligne</numerusform>
            <numerusform>Personnalisé&#xa0;: chaque numéro reçoit son propre texte, depuis %1, %n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>; the longest (%1 characters) goes to %2</source>
        <translation>; le plus long (%1 caractères) va à %2</translation>
    </message>
    <message>
        <source>%1 of %2 numbers of this send may have been delivered already: no readable answer came for them. Check the delivered log first. Put them back in the number box to send them again?</source>
        <translation>%1 numéros sur %2 de cet envoi ont peut-être déjà été remis&#xa0;: aucune réponse lisible n&apos;est arrivée pour eux. Vérifiez d&apos;abord le journal de remise. Les remettre dans la zone des numéros pour les renvoyer&#xa0;?</translation>
    </message>
    <message>
        <source>Batches sent</source>
        <translation>Lots envoyés</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stop sending after the batch on its way</source>
        <translation>Arrêter l&apos;envoi après le lot en cours</translation>
    </message>
    <message>
        <source>No row gets a text, so nothing is sent.</source>
        <translation>Aucune ligne ne reçoit de texte, rien n&apos;est donc envoyé.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n row(s)</source>
        <translation>
            <numerusform>%1, %n ligne</numerusform>
            <numerusform>%1, %n lignes</numerusform>
        </translation>
    </message>
    <message>
        <source>No Top Most</source>
        <translation>Pas au premier plan</translation>
    </message>
    <message>
        <source>&amp;Sends...</source>
        <translation>&amp;Envois...</translation>
    </message>
    <message>
        <source>Account shared with &amp;other senders</source>
        <translation>Compte partagé avec d&apos;&amp;autres expéditeurs</translation>
    </message>
    <message>
        <source>noted by the user</source>
        <translation>signalé par l&apos;utilisateur</translation>
    </message>
    <message>
        <source>The note could not be kept: </source>
        <translation>La note n&apos;a pas pu être conservée&#xa0;: </translation>
    </message>
</context>
<context>
    <name>tarnwick::SendsWindow</name>
    <message>
        <source>green, plain</source>
        <translation>vert, uni</translation>
    </message>
    <message>
        <source>red, diagonal lines</source>
        <translation>rouge, lignes diagonales</translation>
    </message>
    <message>
        <source>amber, dotted</source>
        <translation>ambre, pointillé</translation>
    </message>
    <message>
        <source>grey, striped</source>
        <translation>gris, rayé</translation>
    </message>
    <message>
        <source>blue, crossed</source>
        <translation>bleu, hachures croisées</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>acceptés</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>refusés</translation>
    </message>
    <message>
        <source>may have been delivered</source>
        <translation>peut-être remis</translation>
    </message>
    <message>
        <source>not sent yet</source>
        <translation>pas encore envoyés</translation>
    </message>
    <message>
        <source>left out (do-not-send list)</source>
        <translation>écartés (liste d&apos;opposition)</translation>
    </message>
    <message>
        <source>Sends</source>
        <translation>Envois</translation>
    </message>
    <message>
        <source>&amp;Sends in the journal, newest first:</source>
        <translation>&amp;Envois du registre, les plus récents d&apos;abord&#xa0;:</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Compte</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Numbers by outcome</source>
        <translation>Numéros par résultat</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Each send with its start, account, text, numbers by outcome and state</source>
        <translation>Chaque envoi avec son début, son compte, son texte, ses numéros par résultat et son état</translation>
    </message>
    <message>
        <source>In the bar: %1</source>
        <translation>Dans la barre&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>N&amp;umbers of the chosen send:</source>
        <translation>N&amp;uméros de l&apos;envoi choisi&#xa0;:</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Lot</translation>
    </message>
    <message>
        <source>Numbers of the chosen send</source>
        <translation>Numéros de l&apos;envoi choisi</translation>
    </message>
    <message>
        <source>&amp;Delivered</source>
        <translation>&amp;Remis</translation>
    </message>
    <message>
        <source>Delivered: the numbers in doubt were delivered</source>
        <translation>Remis&#xa0;: les numéros incertains ont été remis</translation>
    </message>
    <message>
        <source>The delivered log shows the numbers that may have been delivered: record them as accepted</source>
        <translation>Le journal de remise montre les numéros peut-être remis&#xa0;: les enregistrer comme acceptés</translation>
    </message>
    <message>
        <source>&amp;Not delivered</source>
        <translation>&amp;Non remis</translation>
    </message>
    <message>
        <source>Not delivered: the numbers in doubt can be sent again</source>
        <translation>Non remis&#xa0;: les numéros incertains peuvent être renvoyés</translation>
    </message>
    <message>
        <source>The delivered log does not show them: they can be sent again (Resend, or tarnwick-cli send --resume)</source>
        <translation>Le journal de remise ne les montre pas&#xa0;: ils peuvent être renvoyés («&#xa0;Renvoyer&#xa0;» ou tarnwick-cli send --resume)</translation>
    </message>
    <message>
        <source>&amp;Let go</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>Let go: send nothing more of this send</source>
        <translation>Abandonner&#xa0;: ne plus rien envoyer de cet envoi</translation>
    </message>
    <message>
        <source>Nothing more of this send is to be sent: it is finished</source>
        <translation>Plus rien de cet envoi ne sera envoyé&#xa0;: il est terminé</translation>
    </message>
    <message>
        <source>&amp;Resend...</source>
        <translation>Ren&amp;voyer...</translation>
    </message>
    <message>
        <source>Resend: put the numbers not sent back into the number box</source>
        <translation>Renvoyer&#xa0;: remettre les numéros non envoyés dans la zone des numéros</translation>
    </message>
    <message>
        <source>Puts the numbers not sent, with the send&apos;s text, back into the main window&apos;s number box; numbers that may have been delivered only when you answer Yes</source>
        <translation>Remet les numéros non envoyés, avec le texte de l&apos;envoi, dans la zone des numéros de la fenêtre principale&#xa0;; les numéros peut-être remis seulement si vous répondez Oui</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>E&amp;xporter en CSV...</translation>
    </message>
    <message>
        <source>Export the numbers and their outcomes as CSV</source>
        <translation>Exporter les numéros et leurs résultats en CSV</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>The send journal could not be read: %1</source>
        <translation>Le registre des envois n&apos;a pas pu être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>terminé</translation>
    </message>
    <message>
        <source>being sent by another Tarnwick</source>
        <translation>en cours dans un autre Tarnwick</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>inachevé</translation>
    </message>
    <message>
        <source>Send %1, started %2</source>
        <translation>Envoi %1, commencé le %2</translation>
    </message>
    <message>
        <source>No send yet: the journal lists every send once it begins.</source>
        <translation>Aucun envoi pour l&apos;instant&#xa0;: le registre liste chaque envoi dès qu&apos;il commence.</translation>
    </message>
    <message>
        <source>N&amp;umbers of send %1 (%2):</source>
        <translation>N&amp;uméros de l&apos;envoi %1 (%2)&#xa0;:</translation>
    </message>
    <message>
        <source>Batch %1</source>
        <translation>Lot %1</translation>
    </message>
    <message>
        <source>In no batch</source>
        <translation>Dans aucun lot</translation>
    </message>
    <message>
        <source>Send %1 was not settled: %2</source>
        <translation>L&apos;envoi %1 n&apos;a pas été réglé&#xa0;: %2</translation>
    </message>
    <message>
        <source>Send %1: the numbers that may have been delivered are recorded as delivered.</source>
        <translation>Envoi %1&#xa0;: les numéros peut-être remis sont enregistrés comme remis.</translation>
    </message>
    <message>
        <source>Send %1: the numbers that may have been delivered are recorded as not delivered; Resend puts them back into the number box.</source>
        <translation>Envoi %1&#xa0;: les numéros peut-être remis sont enregistrés comme non remis&#xa0;; «&#xa0;Renvoyer&#xa0;» les remet dans la zone des numéros.</translation>
    </message>
    <message>
        <source>Send %1 is finished: nothing more of it is sent.</source>
        <translation>L&apos;envoi %1 est terminé&#xa0;: plus rien n&apos;en sera envoyé.</translation>
    </message>
    <message>
        <source>Nothing of send %1 was put back: its numbers may all have been delivered.</source>
        <translation>Rien de l&apos;envoi %1 n&apos;a été repris&#xa0;: ses numéros ont peut-être tous été remis.</translation>
    </message>
    <message>
        <source>The numbers of send %1 were not put back: %2</source>
        <translation>Les numéros de l&apos;envoi %1 n&apos;ont pas été repris&#xa0;: %2</translation>
    </message>
    <message>
        <source>Nothing of send %1 was left to put back.</source>
        <translation>Il ne restait rien de l&apos;envoi %1 à reprendre.</translation>
    </message>
    <message>
        <source>The numbers of send %1 not sent are back in the number box: press Send to send them.</source>
        <translation>Les numéros non envoyés de l&apos;envoi %1 sont de retour dans la zone des numéros&#xa0;: cliquez sur «&#xa0;Envoyer&#xa0;» pour les envoyer.</translation>
    </message>
    <message>
        <source>Export the numbers of send %1</source>
        <translation>Exporter les numéros de l&apos;envoi %1</translation>
    </message>
    <message>
        <source>1 number</source>
        <translation>1 numéro</translation>
    </message>
    <message>
        <source>%1 numbers</source>
        <translation>%1 numéros</translation>
    </message>
    <message>
        <source>%1 of send %2 saved with their outcomes to %3</source>
        <translation>Enregistré dans %3&#xa0;: %1 de l&apos;envoi %2, avec les résultats</translation>
    </message>
</context>
<context>
    <name>tarnwick::ShutdownSignals</name>
    <message>
        <source>the session ends</source>
        <translation>la session se termine</translation>
    </message>
</context>
<context>
    <name>tarnwick::address_Porting</name>
    <message>
        <source>Import mobile phone number from EXCEL</source>
        <translation>Importer des numéros de mobile depuis EXCEL</translation>
    </message>
    <message>
        <source>Selec File</source>
        <translation>Choisir un fichier</translation>
    </message>
    <message>
        <source>Load Sample</source>
        <translation>Charger l&apos;exemple</translation>
    </message>
    <message>
        <source>Start to import</source>
        <translation>Lancer l&apos;import</translation>
    </message>
    <message>
        <source>non-duplicate count</source>
        <translation>nombre sans doublons</translation>
    </message>
    <message>
        <source>duplicate count</source>
        <translation>nombre de doublons</translation>
    </message>
    <message>
        <source>Non duplicate mobile phones</source>
        <translation>Numéros de mobile sans doublons</translation>
    </message>
    <message>
        <source>Duplicate mobile phones</source>
        <translation>Numéros de mobile en double</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Take the other columns too, for personalised texts ({B}, {name})</source>
        <translation>Prendre aussi les autres colonnes, pour des textes personnalisés ({B}, {name})</translation>
    </message>
    <message>
        <source>The first row holds the headings. After &quot;Replace&quot; the text is a template: {B} is the row&apos;s cell in column B, {name} the cell under the heading &quot;name&quot;.</source>
        <translation>La première ligne porte les en-têtes. Après «&#xa0;Remplacer&#xa0;», le texte est un modèle&#xa0;: {B} est la cellule de la ligne dans la colonne B, {name} la cellule sous l&apos;en-tête «&#xa0;name&#xa0;».</translation>
    </message>
    <message>
        <source>&amp;Spreadsheet name</source>
        <translation>Nom de la &amp;feuille</translation>
    </message>
    <message>
        <source>Co&amp;lumn name</source>
        <translation>&amp;Colonne</translation>
    </message>
    <message>
        <source>&amp;From row #</source>
        <translation>&amp;De la ligne n°</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>&amp;jusqu&apos;à</translation>
    </message>
    <message>
        <source>Workbook file</source>
        <translation>Fichier classeur</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Columns for personalised texts: %1</source>
        <translation>Colonnes pour les textes personnalisés&#xa0;: %1</translation>
    </message>
    <message>
        <source>The number box cannot change while a send goes on. Try again when it has finished.</source>
        <translation>La zone des numéros ne peut pas changer pendant un envoi. Réessayez une fois l&apos;envoi terminé.</translation>
    </message>
</context>
<context>
    <name>tarnwick::logon</name>
    <message>
        <source>Tarnwick</source>
        <translation>Tarnwick</translation>
    </message>
    <message>
        <source>&amp;Email</source>
        <translation>Adresse &amp;e-mail</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Mot de passe</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Se connecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Register to get SMS to test</source>
        <translation>S&apos;inscrire pour recevoir des SMS d&apos;essai</translation>
    </message>
    <message>
        <source>You are logged in for this session, but the login will not be remembered: %1. Next time, log in again.</source>
        <translation>Vous êtes connecté pour cette session, mais la connexion ne sera pas mémorisée&#xa0;: %1. La prochaine fois, reconnectez-vous.</translation>
    </message>
    <message>
        <source>Login in progress,please wait ...</source>
        <translation>Connexion en cours, veuillez patienter...</translation>
    </message>
    <message>
        <source>Email OR Password can not be emprty</source>
        <translation>L&apos;e-mail et le mot de passe ne peuvent pas être vides</translation>
    </message>
    <message>
        <source>Login in progress, please wait ...</source>
        <translation>Connexion en cours, veuillez patienter...</translation>
    </message>
    <message>
        <source>the transfer failed</source>
        <translation>le transfert a échoué</translation>
    </message>
    <message>
        <source>Email OR Password error !!</source>
        <translation>E-mail ou mot de passe erroné&#xa0;!</translation>
    </message>
    <message>
        <source>no web browser was found to show the registration page</source>
        <translation>aucun navigateur web n&apos;a été trouvé pour afficher la page d&apos;inscription</translation>
    </message>
    <message>
        <source>the service&apos;s reply could not be read</source>
        <translation>la réponse du service n&apos;a pas pu être lue</translation>
    </message>
    <message>
        <source> login</source>
        <translation> connexion</translation>
    </message>
    <message>
        <source>Socket login error !! </source>
        <translation>Erreur réseau à la connexion&#xa0;! </translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Raison&#xa0;: %1</translation>
    </message>
</context>
</TS>
