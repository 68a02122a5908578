<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AsyncRead</name>
    <message>
        <source>the reply was larger than %1 bytes</source>
        <translation>die Antwort war größer als %1 Byte</translation>
    </message>
    <message>
        <source>HTTP %1, a redirect, which is not followed</source>
        <translation>HTTP %1, eine Weiterleitung, der nicht gefolgt wird</translation>
    </message>
    <message>
        <source>no reply within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
</context>
<context>
    <name>ColumnCells</name>
    <message>
        <source>no workbook reader</source>
        <translation>kein Leser für Arbeitsmappen vorhanden</translation>
    </message>
    <message>
        <source>the rows must be whole numbers from 1 to %1, the first not after the last</source>
        <translation>die Zeilen müssen ganze Zahlen von 1 bis %1 sein, die erste nicht nach der letzten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>„%1“ ist keine Spalte (A bis XFD)</translation>
    </message>
</context>
<context>
    <name>Composer</name>
    <message>
        <source>%1 chars left</source>
        <translation>noch %1 Zeichen</translation>
    </message>
    <message>
        <source>Needs Unicode</source>
        <translation>Braucht Unicode</translation>
    </message>
</context>
<context>
    <name>DoNotSend</name>
    <message numerus="yes">
        <source>%n number(s) are on the do-not-send list and are left out</source>
        <translation>
            <numerusform>%n Rufnummer steht auf der Sperrliste und wird ausgelassen</numerusform>
            <numerusform>%n Rufnummern stehen auf der Sperrliste und werden ausgelassen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DoNotSendWindow</name>
    <message>
        <source>Do-not-send list</source>
        <translation>Sperrliste</translation>
    </message>
</context>
<context>
    <name>DuplicateCheck</name>
    <message>
        <source>      No duplicate phones found</source>
        <translation>      Keine doppelten Rufnummern gefunden</translation>
    </message>
    <message>
        <source>Click OK to Remove below Duplicate phones or Cancel to Keep<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Klicken Sie auf OK, um die unten aufgeführten doppelten Rufnummern zu entfernen, oder auf Abbrechen, um sie zu behalten<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Duplicate mobile phones</source>
        <translation>Doppelte Mobilnummern</translation>
    </message>
</context>
<context>
    <name>MergeRows</name>
    <message>
        <source>the first and last rows must be whole numbers from 1 to 32767</source>
        <translation>die erste und die letzte Zeile müssen ganze Zahlen von 1 bis 32767 sein</translation>
    </message>
    <message>
        <source>rows count from 1</source>
        <translation>Zeilen werden ab 1 gezählt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>„%1“ ist keine Spalte (A bis XFD)</translation>
    </message>
    <message>
        <source>row %1 of column %2 holds the error value %3</source>
        <translation>Zeile %1 der Spalte %2 enthält den Fehlerwert %3</translation>
    </message>
    <message>
        <source>column %1 was not read from the worksheet</source>
        <translation>Spalte %1 wurde nicht aus dem Tabellenblatt gelesen</translation>
    </message>
    <message>
        <source>row %1 (%2)</source>
        <translation>Zeile %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) with an empty placeholder value: </source>
        <translation>
            <numerusform>%n Zeile mit leerem Platzhalterwert: </numerusform>
            <numerusform>%n Zeilen mit leerem Platzhalterwert: </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MergeTemplate</name>
    <message>
        <source>the brace at character %1 is not closed (write {{ for a brace)</source>
        <translation>die geschweifte Klammer bei Zeichen %1 wird nicht geschlossen (für eine Klammer {{ schreiben)</translation>
    </message>
    <message>
        <source>the placeholder at character %1 names no column</source>
        <translation>der Platzhalter bei Zeichen %1 nennt keine Spalte</translation>
    </message>
    <message>
        <source>the brace at character %1 closes nothing (write }} for a brace)</source>
        <translation>die geschweifte Klammer bei Zeichen %1 schließt nichts (für eine Klammer }} schreiben)</translation>
    </message>
    <message>
        <source>no column has the heading &quot;%1&quot; in the first row</source>
        <translation>keine Spalte hat in der ersten Zeile die Überschrift „%1“</translation>
    </message>
</context>
<context>
    <name>NetworkErrors</name>
    <message>
        <source>the service&apos;s host was not found (check the address and the network)</source>
        <translation>der Server des Dienstes wurde nicht gefunden (Adresse und Netzwerk prüfen)</translation>
    </message>
    <message>
        <source>the proxy&apos;s host was not found (check the proxy setting)</source>
        <translation>der Proxyserver wurde nicht gefunden (Proxy-Einstellung prüfen)</translation>
    </message>
    <message>
        <source>the service refused the connection</source>
        <translation>der Dienst hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no secure connection could be made with the service (the TLS handshake failed)</source>
        <translation>es konnte keine sichere Verbindung zum Dienst hergestellt werden (TLS-Handshake fehlgeschlagen)</translation>
    </message>
    <message>
        <source>the service&apos;s certificate could not be verified: it is not signed by a trusted authority, has expired, or names another host</source>
        <translation>das Zertifikat des Dienstes konnte nicht geprüft werden: Es ist nicht von einer vertrauenswürdigen Stelle signiert, abgelaufen oder auf einen anderen Server ausgestellt</translation>
    </message>
    <message>
        <source>the service&apos;s certificate was not issued by the expected authority</source>
        <translation>das Zertifikat des Dienstes wurde nicht von der erwarteten Stelle ausgestellt</translation>
    </message>
    <message>
        <source>the service&apos;s certificate does not hold the expected key</source>
        <translation>das Zertifikat des Dienstes enthält nicht den erwarteten Schlüssel</translation>
    </message>
    <message>
        <source>the service&apos;s certificate has been revoked or its status is unknown</source>
        <translation>das Zertifikat des Dienstes wurde widerrufen oder sein Status ist unbekannt</translation>
    </message>
    <message>
        <source>the service offers no encryption this computer accepts</source>
        <translation>der Dienst bietet keine Verschlüsselung an, die dieser Computer akzeptiert</translation>
    </message>
    <message>
        <source>this computer&apos;s list of trusted certificate authorities could not be read</source>
        <translation>die Liste vertrauenswürdiger Zertifizierungsstellen dieses Computers konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the certificate revocation list could not be read</source>
        <translation>die Zertifikatsperrliste konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>the client certificate could not be used</source>
        <translation>das Client-Zertifikat konnte nicht verwendet werden</translation>
    </message>
    <message>
        <source>the secure connection could not be set up on this computer</source>
        <translation>die sichere Verbindung konnte auf diesem Computer nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>the service does not offer a secure connection</source>
        <translation>der Dienst bietet keine sichere Verbindung an</translation>
    </message>
    <message>
        <source>the secure connection was not closed properly</source>
        <translation>die sichere Verbindung wurde nicht ordnungsgemäß beendet</translation>
    </message>
    <message>
        <source>the connection was closed without a reply</source>
        <translation>die Verbindung wurde ohne Antwort geschlossen</translation>
    </message>
    <message>
        <source>the connection was closed before the whole reply arrived</source>
        <translation>die Verbindung wurde geschlossen, bevor die ganze Antwort ankam</translation>
    </message>
    <message>
        <source>the reply was not an HTTP reply</source>
        <translation>die Antwort war keine HTTP-Antwort</translation>
    </message>
    <message>
        <source>the service address is not a web address</source>
        <translation>die Adresse des Dienstes ist keine Webadresse</translation>
    </message>
    <message>
        <source>network error %1 (%2)</source>
        <translation>Netzwerkfehler %1 (%2)</translation>
    </message>
</context>
<context>
    <name>PhoneImport</name>
    <message>
        <source>the row counter cannot go past row 32767</source>
        <translation>der Zeilenzähler kann nicht über Zeile 32767 hinaus</translation>
    </message>
    <message>
        <source>no workbook reader</source>
        <translation>kein Leser für Arbeitsmappen vorhanden</translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the file is not a workbook this program reads, or it is damaged or encrypted</source>
        <translation>die Datei ist keine Arbeitsmappe, die dieses Programm liest, oder sie ist beschädigt oder verschlüsselt</translation>
    </message>
    <message>
        <source>the workbook has no sheet named &quot;%1&quot;</source>
        <translation>die Arbeitsmappe hat kein Tabellenblatt namens „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a column (A to XFD)</source>
        <translation>„%1“ ist keine Spalte (A bis XFD)</translation>
    </message>
    <message>
        <source>rows count from 1</source>
        <translation>Zeilen werden ab 1 gezählt</translation>
    </message>
    <message>
        <source>row %1 holds the error value %2</source>
        <translation>Zeile %1 enthält den Fehlerwert %2</translation>
    </message>
    <message>
        <source>the first and last rows must be whole numbers from 1 to 32767</source>
        <translation>die erste und die letzte Zeile müssen ganze Zahlen von 1 bis 32767 sein</translation>
    </message>
    <message>
        <source>row %1 cannot be read (the file is damaged or too large)</source>
        <translation>Zeile %1 kann nicht gelesen werden (die Datei ist beschädigt oder zu groß)</translation>
    </message>
    <message>
        <source>row %1 cannot be read: %2</source>
        <translation>Zeile %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>row %1 &quot;%2&quot;</source>
        <translation>Zeile %1 „%2“</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) skipped, not numbers: </source>
        <translation>
            <numerusform>%n Zeile übersprungen, keine Rufnummer: </numerusform>
            <numerusform>%n Zeilen übersprungen, keine Rufnummern: </numerusform>
        </translation>
    </message>
    <message>
        <source>Select file first</source>
        <translation>Bitte zuerst eine Datei auswählen</translation>
    </message>
    <message>
        <source>Importing error !! Please check file name,spreadsheet name, colume name, row number</source>
        <translation>Fehler beim Import! Bitte Dateiname, Tabellenblatt, Spalte und Zeilennummern prüfen</translation>
    </message>
    <message>
        <source>Reason: </source>
        <translation>Grund: </translation>
    </message>
    <message>
        <source>Importing error</source>
        <translation>Importfehler</translation>
    </message>
</context>
<context>
    <name>Plugins</name>
    <message>
        <source>%1 is missing: the program is not complete</source>
        <translation>%1 fehlt: Das Programm ist nicht vollständig</translation>
    </message>
    <message>
        <source>%1 cannot be loaded: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a plugin of this program: %2</source>
        <translation>%1 ist kein Plugin dieses Programms: %2</translation>
    </message>
    <message>
        <source>%1 is not the plugin this program needs (%2)</source>
        <translation>%1 ist nicht das Plugin, das dieses Programm braucht (%2)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Close anyway</source>
        <translation>Trotzdem schließen</translation>
    </message>
</context>
<context>
    <name>SendChecks</name>
    <message>
        <source>tick &quot;Unicode text for local language&quot;</source>
        <translation>„Unicode-Text für Landessprache“ ankreuzen</translation>
    </message>
    <message numerus="yes">
        <source>%n entries do not look like phone numbers: </source>
        <translation>
            <numerusform>%n Eintrag sieht nicht wie eine Rufnummer aus: </numerusform>
            <numerusform>%n Einträge sehen nicht wie Rufnummern aus: </numerusform>
        </translation>
    </message>
    <message>
        <source>%1: %2 or the recipients may see garbled characters</source>
        <translation>%1: %2, sonst sehen die Empfänger womöglich verstümmelte Zeichen</translation>
    </message>
    <message>
        <source>This text needs Unicode</source>
        <translation>Dieser Text braucht Unicode</translation>
    </message>
    <message>
        <source>The text is longer than %1 characters and is cut; it goes out as:</source>
        <translation>Der Text ist länger als %1 Zeichen und wird gekürzt; er wird so gesendet:</translation>
    </message>
    <message>
        <source>, from </source>
        <translation>, aus </translation>
    </message>
    <message>
        <source>; the first as they go out:</source>
        <translation>; die ersten, wie sie gesendet werden:</translation>
    </message>
    <message>
        <source>The longest text (%1 characters), to %2:</source>
        <translation>Der längste Text (%1 Zeichen), an %2:</translation>
    </message>
    <message numerus="yes">
        <source>%n of the texts need(s) Unicode (the first: to %1): %2 or the recipients may see garbled characters</source>
        <translation>
            <numerusform>%n der Texte braucht Unicode (der erste: an %1): %2, sonst sehen die Empfänger womöglich verstümmelte Zeichen</numerusform>
            <numerusform>%n der Texte brauchen Unicode (der erste: an %1): %2, sonst sehen die Empfänger womöglich verstümmelte Zeichen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Personalised texts: %n distinct text(s)</source>
        <translation>
            <numerusform>Personalisierte Texte: %n verschiedener Text</numerusform>
            <numerusform>Personalisierte Texte: %n verschiedene Texte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> for %n number(s)</source>
        <translation>
            <numerusform> für %n Rufnummer</numerusform>
            <numerusform> für %n Rufnummern</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendJournal</name>
    <message>
        <source>the folder %1 cannot be written (%2 is read-only)</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden (%2 ist schreibgeschützt)</translation>
    </message>
    <message>
        <source>the send journal is open for reading only</source>
        <translation>das Sendejournal ist nur zum Lesen geöffnet</translation>
    </message>
    <message>
        <source>there is no send journal yet (%1)</source>
        <translation>es gibt noch kein Sendejournal (%1)</translation>
    </message>
    <message>
        <source>: it was moved aside to </source>
        <translation>: Es wurde verschoben nach </translation>
    </message>
    <message>
        <source>, and it could not be moved aside</source>
        <translation>, und es konnte nicht verschoben werden</translation>
    </message>
    <message>
        <source>The file %1 does not belong to the send journal</source>
        <translation>Die Datei %1 gehört nicht zum Sendejournal</translation>
    </message>
    <message>
        <source>a file that does not belong to the send journal is in the way: </source>
        <translation>eine Datei, die nicht zum Sendejournal gehört, ist im Weg: </translation>
    </message>
    <message>
        <source>the send journal is of an older kind; open it once for sending</source>
        <translation>das Sendejournal hat ein älteres Format; öffnen Sie es einmal zum Senden</translation>
    </message>
    <message>
        <source>corrupt: </source>
        <translation>beschädigt: </translation>
    </message>
    <message>
        <source>The send journal %1 failed its integrity check (%2): it was moved aside to %3, and a new one was started</source>
        <translation>Das Sendejournal %1 hat die Integritätsprüfung nicht bestanden (%2): Es wurde nach %3 verschoben, und ein neues wurde angelegt</translation>
    </message>
    <message>
        <source>the send journal %1 is of a newer kind (version %2; this program writes version %3): it can be listed, not written</source>
        <translation>das Sendejournal %1 hat ein neueres Format (Version %2; dieses Programm schreibt Version %3): Es kann aufgelistet, aber nicht beschrieben werden</translation>
    </message>
    <message>
        <source>no such batch in the send journal</source>
        <translation>dieses Paket gibt es im Sendejournal nicht</translation>
    </message>
    <message>
        <source>the send journal is not open for writing</source>
        <translation>das Sendejournal ist nicht zum Schreiben geöffnet</translation>
    </message>
    <message>
        <source>the outcomes of this send could not be written yet: </source>
        <translation>die Ergebnisse dieses Versands konnten noch nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>there is no send %1 in the journal</source>
        <translation>im Journal gibt es keinen Versand %1</translation>
    </message>
    <message>
        <source>send %1 is finished already</source>
        <translation>Versand %1 ist bereits abgeschlossen</translation>
    </message>
    <message>
        <source>send %1 is being sent by another Tarnwick program (process %2)</source>
        <translation>Versand %1 wird gerade von einem anderen Tarnwick-Programm gesendet (Prozess %2)</translation>
    </message>
    <message>
        <source>; its unfinished sends could not be read, so look at the delivered log before sending a list again</source>
        <translation>; seine nicht abgeschlossenen Versände konnten nicht gelesen werden, prüfen Sie daher das Zustellprotokoll, bevor Sie erneut an eine Liste senden</translation>
    </message>
    <message numerus="yes">
        <source>; %n unfinished send(s) were carried over (numbers not sent: %1; numbers that may have been delivered: %2)</source>
        <translation>
            <numerusform>; %n nicht abgeschlossener Versand wurde übernommen (nicht gesendete Rufnummern: %1; womöglich zugestellte Rufnummern: %2)</numerusform>
            <numerusform>; %n nicht abgeschlossene Versände wurden übernommen (nicht gesendete Rufnummern: %1; womöglich zugestellte Rufnummern: %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendTexts</name>
    <message>
        <source>Total : </source>
        <translation>Gesamt: </translation>
    </message>
    <message>
        <source>. Click OK to send or Cancel</source>
        <translation>. Klicken Sie auf OK zum Senden oder auf Abbrechen</translation>
    </message>
    <message>
        <source>%1 of these numbers may already have got this text (no readable answer within the last 24 hours)</source>
        <translation>%1 dieser Rufnummern haben diesen Text womöglich schon erhalten (keine lesbare Antwort in den letzten 24 Stunden)</translation>
    </message>
    <message>
        <source>%1 of these numbers already got this text at %2</source>
        <translation>%1 dieser Rufnummern haben diesen Text bereits am %2 erhalten</translation>
    </message>
    <message>
        <source>The send of %1 did not finish: %2 of %3 numbers were not sent. Put them back in the number box?</source>
        <translation>Der Versand vom %1 wurde nicht abgeschlossen: %2 von %3 Rufnummern wurden nicht gesendet. Sollen sie wieder ins Nummernfeld?</translation>
    </message>
    <message>
        <source>No SMS send due to no SMS credits</source>
        <translation>Kein SMS-Versand: kein SMS-Guthaben</translation>
    </message>
    <message>
        <source>Credit left : </source>
        <translation>Restguthaben: </translation>
    </message>
    <message>
        <source> is not enough to send %1 phone numbers</source>
        <translation> reicht nicht für den Versand an %1 Rufnummern</translation>
    </message>
    <message>
        <source>The sent log could not be written:</source>
        <translation>Das Sendeprotokoll konnte nicht geschrieben werden:</translation>
    </message>
    <message>
        <source>Mobile phone # or SMS text can not be empty !!</source>
        <translation>Mobilnummer und SMS-Text dürfen nicht leer sein!</translation>
    </message>
    <message>
        <source>Check mobile phones before send</source>
        <translation>Rufnummern vor dem Senden prüfen</translation>
    </message>
    <message>
        <source>Sample Only</source>
        <translation>Nur ein Beispiel</translation>
    </message>
    <message>
        <source>This is sample file phone numbers</source>
        <translation>Dies sind die Rufnummern der Beispieldatei</translation>
    </message>
    <message>
        <source>Unable to send.  Click OK to go back</source>
        <translation>Senden nicht möglich. Klicken Sie auf OK, um zurückzukehren</translation>
    </message>
    <message>
        <source>Nothing was sent: the send journal could not be written (</source>
        <translation>Es wurde nichts gesendet: Das Sendejournal konnte nicht geschrieben werden (</translation>
    </message>
    <message>
        <source>Nothing was sent: the program is not complete.</source>
        <translation>Es wurde nichts gesendet: Das Programm ist nicht vollständig.</translation>
    </message>
    <message>
        <source>Nothing was sent: every number of the list is on the do-not-send list</source>
        <translation>Es wurde nichts gesendet: Jede Rufnummer der Liste steht auf der Sperrliste</translation>
    </message>
    <message>
        <source>Nothing was sent: the do-not-send list could not be read (</source>
        <translation>Es wurde nichts gesendet: Die Sperrliste konnte nicht gelesen werden (</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>it holds a character outside Latin-1 (use letters a to z)</source>
        <translation>er enthält ein Zeichen außerhalb von Latin-1 (Buchstaben a bis z verwenden)</translation>
    </message>
    <message>
        <source>it is too long for the login profile&apos;s scrambler (use a few letters, such as four)</source>
        <translation>er ist zu lang für die Verschleierung des Anmeldeprofils (wenige Buchstaben verwenden, etwa vier)</translation>
    </message>
    <message>
        <source>The setting ProfileKey in %1 cannot be used: %2.</source>
        <translation>Die Einstellung ProfileKey in %1 kann nicht verwendet werden: %2.</translation>
    </message>
    <message>
        <source>The setting CreditWitness in %1 cannot be used: it is &quot;auto&quot; or &quot;off&quot;, not &quot;%2&quot;.</source>
        <translation>Die Einstellung CreditWitness in %1 kann nicht verwendet werden: Sie muss „auto“ oder „off“ sein, nicht „%2“.</translation>
    </message>
</context>
<context>
    <name>TarnwickCli</name>
    <message>
        <source>usage: tarnwick-cli COMMAND [OPTIONS]   (tarnwick-cli --help lists the commands)</source>
        <translation>Aufruf: tarnwick-cli BEFEHL [OPTIONEN]   (tarnwick-cli --help listet die Befehle auf)</translation>
    </message>
    <message>
        <source>unknown command: </source>
        <translation>unbekannter Befehl: </translation>
    </message>
    <message>
        <source> (see tarnwick-cli --help)</source>
        <translation> (siehe tarnwick-cli --help)</translation>
    </message>
    <message>
        <source>--format is text or json</source>
        <translation>--format ist text oder json</translation>
    </message>
    <message>
        <source>credit takes no arguments</source>
        <translation>credit nimmt keine Argumente</translation>
    </message>
    <message>
        <source>Print the account&apos;s credit count.</source>
        <translation>Das Guthaben des Kontos ausgeben.</translation>
    </message>
    <message>
        <source>dedupe takes one list file, or - for standard input</source>
        <translation>dedupe nimmt eine Listendatei, oder - für die Standardeingabe</translation>
    </message>
    <message>
        <source>--format is list, csv or json</source>
        <translation>--format ist list, csv oder json</translation>
    </message>
    <message>
        <source>cannot read the list from </source>
        <translation>die Liste kann nicht gelesen werden aus </translation>
    </message>
    <message>
        <source>No duplicate phones found</source>
        <translation>Keine doppelten Rufnummern gefunden</translation>
    </message>
    <message numerus="yes">
        <source>%n duplicate phone(s) removed: %1</source>
        <translation>
            <numerusform>%n doppelte Rufnummer entfernt: %1</numerusform>
            <numerusform>%n doppelte Rufnummern entfernt: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Remove repeated numbers from a list.</source>
        <translation>Wiederholte Rufnummern aus einer Liste entfernen.</translation>
    </message>
    <message>
        <source>Removes the repeats from the list in FILE (or standard input; numbers
separated by commas, semicolons or line breaks): a number given before is
removed, the first stays in its place. Prints the numbers that are kept, one
a line (list), separated by commas (csv), or as a JSON object with the kept
numbers and the removed ones (json). The removed numbers are named on
standard error too.</source>
        <translation>Entfernt die Wiederholungen aus der Liste in DATEI (oder der Standardeingabe;
Rufnummern durch Kommas, Semikolons oder Zeilenumbrüche getrennt): Eine
schon genannte Rufnummer wird entfernt, die erste bleibt an ihrem Platz.
Gibt die behaltenen Rufnummern aus, eine pro Zeile (list), durch Kommas
getrennt (csv) oder als JSON-Objekt mit den behaltenen und den entfernten
Rufnummern (json). Die entfernten Rufnummern werden auch auf der
Standardfehlerausgabe genannt.</translation>
    </message>
    <message>
        <source>The window&apos;s duplicate check instead: a number found anywhere in the
rest of the list after it is removed, so the last stays (7654321
before 17387654321 goes too).</source>
        <translation>Stattdessen die Dublettenprüfung des Fensters: Eine Rufnummer, die irgendwo
im Rest der Liste nach ihr vorkommt, wird entfernt, also bleibt die letzte
(7654321 vor 17387654321 fällt ebenfalls weg).</translation>
    </message>
    <message>
        <source>list (the default), csv or json.</source>
        <translation>list (Vorgabe), csv oder json.</translation>
    </message>
    <message>
        <source>The command line of Tarnwick. It uses the same account, the same files (login
profile, histories, sent log, saved state) and the same send journal as the
window, so a list sent from one shows in the other&apos;s history.

Results go to standard output; the progress, the progress log and the messages
go to standard error. With --format json, send, credit, journal, dedupe,
import and optout list print their result as one JSON object.</source>
        <translation>Die Befehlszeile von Tarnwick. Sie nutzt dasselbe Konto, dieselben Dateien
(Anmeldeprofil, Verläufe, Sendeprotokoll, gespeicherter Zustand) und dasselbe
Sendejournal wie das Fenster, sodass eine von dort gesendete Liste auch im
Verlauf der anderen Seite erscheint.

Ergebnisse gehen auf die Standardausgabe; Fortschritt, Verlaufsprotokoll und
Meldungen auf die Standardfehlerausgabe. Mit --format json geben send,
credit, journal, dedupe, import und optout list ihr Ergebnis als ein
JSON-Objekt aus.</translation>
    </message>
    <message>
        <source>send SMS to lists, import and check numbers from a terminal</source>
        <translation>SMS an Listen senden, Rufnummern importieren und prüfen – im Terminal</translation>
    </message>
    <message>
        <source>The settings (the service&apos;s address, time-outs).</source>
        <translation>Die Einstellungen (Adresse des Dienstes, Zeitlimits).</translation>
    </message>
    <message>
        <source>The login, shared with the window; the password
scrambled, readable by the owner only.</source>
        <translation>Die Anmeldung, mit dem Fenster geteilt; das Passwort
verschleiert, nur für den Eigentümer lesbar.</translation>
    </message>
    <message>
        <source>The send journal: every run and the state of each of
its batches.</source>
        <translation>Das Sendejournal: jeder Versand und der Stand jedes
seiner Pakete.</translation>
    </message>
    <message>
        <source>The sent log: one entry for every send.</source>
        <translation>Das Sendeprotokoll: ein Eintrag je Versand.</translation>
    </message>
    <message>
        <source>The histories of number lists and of texts.</source>
        <translation>Die Verläufe der Nummernlisten und der Texte.</translation>
    </message>
    <message>
        <source>The last send&apos;s list, text, country and Unicode choice.</source>
        <translation>Liste, Text, Land und Unicode-Wahl des letzten Versands.</translation>
    </message>
    <message>
        <source>The do-not-send list: numbers every send leaves out,
one a line.</source>
        <translation>Die Sperrliste: Rufnummern, die jeder Versand auslässt,
eine pro Zeile.</translation>
    </message>
    <message>
        <source>Use DIR as the program folder instead of the one the
window uses (~/.local/share/tarnwick when installed,
otherwise the program&apos;s own folder when it is
writable).</source>
        <translation>DIR als Programmordner verwenden statt des Ordners,
den das Fenster nutzt (~/.local/share/tarnwick bei
einer Installation, sonst der eigene Ordner des
Programms, wenn er beschreibbar ist).</translation>
    </message>
    <message>
        <source>Show this text.</source>
        <translation>Diesen Text anzeigen.</translation>
    </message>
    <message>
        <source>Done; for send: every number accepted.</source>
        <translation>Erledigt; bei send: jede Rufnummer angenommen.</translation>
    </message>
    <message>
        <source>Usage error, nothing to confirm on, or the send was cancelled.</source>
        <translation>Aufruffehler, keine Möglichkeit zur Bestätigung, oder der Versand wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The login or the credits were refused.</source>
        <translation>Die Anmeldung oder das Guthaben wurde abgelehnt.</translation>
    </message>
    <message>
        <source>Some numbers were not sent; the send journal keeps them
(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).</source>
        <translation>Einige Rufnummern wurden nicht gesendet; das Sendejournal behält sie
(tarnwick-cli journal --unfinished, tarnwick-cli send --resume).</translation>
    </message>
    <message>
        <source>The workbook could not be imported.</source>
        <translation>Die Arbeitsmappe konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>login: logged in, but the login could not be saved (profile.ini).</source>
        <translation>login: angemeldet, aber die Anmeldung konnte nicht gespeichert werden (profile.ini).</translation>
    </message>
    <message>
        <source>A part of the program is missing or unusable (a plugin, or the library
it opens, such as libcurl); nothing was sent. The message names the file.</source>
        <translation>Ein Teil des Programms fehlt oder ist unbrauchbar (ein Plugin oder die
Bibliothek, die es öffnet, etwa libcurl); nichts wurde gesendet. Die Meldung
nennt die Datei.</translation>
    </message>
    <message>
        <source>The service could not be reached or failed (no connection, no reply in
time, a server error), after three tries a little apart; nothing was sent.</source>
        <translation>Der Dienst war nicht erreichbar oder hat versagt (keine Verbindung, keine
Antwort in der Zeit, ein Serverfehler), nach drei Versuchen in kurzem
Abstand; nichts wurde gesendet.</translation>
    </message>
    <message>
        <source>

tarnwick-cli COMMAND --help shows the manual of a command.</source>
        <translation>

tarnwick-cli BEFEHL --help zeigt die Anleitung eines Befehls.</translation>
    </message>
    <message>
        <source>In the program folder (the window&apos;s, or the one --folder names):
</source>
        <translation>Im Programmordner (dem des Fensters oder dem, den --folder nennt):
</translation>
    </message>
    <message>
        <source>row %1 &quot;%2&quot;</source>
        <translation>Zeile %1 „%2“</translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out, not numbers: </source>
        <translation>
            <numerusform>%n Zeile ausgelassen, keine Rufnummer: </numerusform>
            <numerusform>%n Zeilen ausgelassen, keine Rufnummern: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeat(s) removed: </source>
        <translation>
            <numerusform>%n Wiederholung entfernt: </numerusform>
            <numerusform>%n Wiederholungen entfernt: </numerusform>
        </translation>
    </message>
    <message>
        <source>import takes one workbook file</source>
        <translation>import nimmt eine Arbeitsmappendatei</translation>
    </message>
    <message>
        <source>import needs --column</source>
        <translation>import braucht --column</translation>
    </message>
    <message>
        <source>--rows takes FIRST:LAST or FIRST: (on to the column&apos;s end), rows from 1 to %1, for example 2:5000</source>
        <translation>--rows nimmt ERSTE:LETZTE oder ERSTE: (bis zum Ende der Spalte), Zeilen von 1 bis %1, zum Beispiel 2:5000</translation>
    </message>
    <message>
        <source>--rows: the last row comes before the first</source>
        <translation>--rows: Die letzte Zeile liegt vor der ersten</translation>
    </message>
    <message>
        <source>the workbook has %1 sheets (%2): name one with --sheet</source>
        <translation>die Arbeitsmappe hat %1 Tabellenblätter (%2): eines mit --sheet angeben</translation>
    </message>
    <message>
        <source>import needs --sheet for this workbook</source>
        <translation>import braucht --sheet für diese Arbeitsmappe</translation>
    </message>
    <message>
        <source>
Reason: </source>
        <translation>
Grund: </translation>
    </message>
    <message>
        <source>Read the numbers of a workbook column.</source>
        <translation>Die Rufnummern einer Spalte einer Arbeitsmappe lesen.</translation>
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
        <translation>Liest die Spalte einer Arbeitsmappe (.xls, .xlsx, .ods oder .csv, mit dem
Leser des Fensters) und gibt die Rufnummern darin je einmal in Zeilenfolge aus:
eine pro Zeile (list), in einer Zeile durch Kommas getrennt (csv) oder als
JSON-Objekt mit den Rufnummern, den Wiederholungen, beiden Anzahlen (count ist
die Zahl der ausgegebenen Rufnummern), den gelesenen Zeilen und den als
Nicht-Rufnummern ausgelassenen Zeilen (die ersten fünf mit ihren Texten und
wie viele) (json). Jede Zeile des Bereichs sind Daten; eine Rufnummer ist eine
Wiederholung, wenn dieselbe Rufnummer schon vorkam. Ohne --rows wird die ganze
Spalte gelesen. list und csv nennen auf stderr die als Nicht-Rufnummern
ausgelassenen Zeilen und die entfernten Wiederholungen (je die ersten fünf und
wie viele). Scheitert der Import, steht der Grund in einer eigenen Zeile.</translation>
    </message>
    <message>
        <source>The worksheet&apos;s name; not needed for a .csv file or a workbook of one
sheet.</source>
        <translation>Der Name des Tabellenblatts; nicht nötig für eine .csv-Datei oder eine
Arbeitsmappe mit nur einem Blatt.</translation>
    </message>
    <message>
        <source>The column&apos;s letters.</source>
        <translation>Die Buchstaben der Spalte.</translation>
    </message>
    <message>
        <source>The first and the last row; F: reads on to the column&apos;s last cell.</source>
        <translation>Die erste und die letzte Zeile; E: liest bis zur letzten Zelle der Spalte.</translation>
    </message>
    <message>
        <source>The first row is a heading, not a number.</source>
        <translation>Die erste Zeile ist eine Überschrift, keine Rufnummer.</translation>
    </message>
    <message>
        <source>A number found anywhere in the numbers before it is a repeat, as the
window&apos;s import finds repeats (7654321 after 17387654321).</source>
        <translation>Eine Rufnummer, die irgendwo in den Rufnummern davor vorkommt, ist eine
Wiederholung, wie beim Import des Fensters (7654321 nach 17387654321).</translation>
    </message>
    <message>
        <source>there is no send %1 in the journal</source>
        <translation>im Journal gibt es keinen Versand %1</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>angenommen</translation>
    </message>
    <message>
        <source>refused or not carried out</source>
        <translation>abgelehnt oder nicht ausgeführt</translation>
    </message>
    <message>
        <source>may have been delivered</source>
        <translation>womöglich zugestellt</translation>
    </message>
    <message>
        <source>never sent</source>
        <translation>nie gesendet</translation>
    </message>
    <message>
        <source>Send %1 of %2, %3: %4</source>
        <translation>Versand %1 vom %2, %3: %4</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>nicht abgeschlossen</translation>
    </message>
    <message>
        <source>left out</source>
        <translation>ausgelassen</translation>
    </message>
    <message>
        <source>not a run number: </source>
        <translation>keine Versandnummer: </translation>
    </message>
    <message>
        <source>settle RUN takes one of --delivered, --not-delivered and --clear</source>
        <translation>settle LAUF nimmt eines von --delivered, --not-delivered und --clear</translation>
    </message>
    <message>
        <source>--format is table or json</source>
        <translation>--format ist table oder json</translation>
    </message>
    <message>
        <source>send %1 was not settled: </source>
        <translation>Versand %1 wurde nicht geklärt: </translation>
    </message>
    <message>
        <source>the send journal could not be opened: </source>
        <translation>das Sendejournal konnte nicht geöffnet werden: </translation>
    </message>
    <message>
        <source>RUN</source>
        <translation>LAUF</translation>
    </message>
    <message>
        <source>STARTED</source>
        <translation>GESTARTET</translation>
    </message>
    <message>
        <source>ACCEPTED</source>
        <translation>AKZEPT.</translation>
    </message>
    <message>
        <source>REFUSED</source>
        <translation>ABGEL.</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation>UNKLAR</translation>
    </message>
    <message>
        <source>PENDING</source>
        <translation>OFFEN</translation>
    </message>
    <message>
        <source>TOTAL</source>
        <translation>GESAMT</translation>
    </message>
    <message>
        <source>EXCLUDED</source>
        <translation>GESPERRT</translation>
    </message>
    <message>
        <source>STATE</source>
        <translation>STATUS</translation>
    </message>
    <message>
        <source>ACCOUNT / TEXT</source>
        <translation>KONTO / TEXT</translation>
    </message>
    <message>
        <source>List the sends in the send journal.</source>
        <translation>Die Versände im Sendejournal auflisten.</translation>
    </message>
    <message>
        <source>Only the runs with numbers still to send.</source>
        <translation>Nur die Läufe mit noch zu sendenden Rufnummern.</translation>
    </message>
    <message>
        <source>settle: the numbers in doubt were delivered.</source>
        <translation>settle: Die unklaren Rufnummern wurden zugestellt.</translation>
    </message>
    <message>
        <source>settle: they were not; they can be sent again.</source>
        <translation>settle: Sie wurden es nicht; sie können erneut gesendet werden.</translation>
    </message>
    <message>
        <source>settle: let the rest of the run go.</source>
        <translation>settle: Den Rest des Laufs verwerfen.</translation>
    </message>
    <message>
        <source>table (the default) or json: an object whose &quot;runs&quot;
list every run with its counts.</source>
        <translation>table (Vorgabe) oder json: ein Objekt, dessen „runs“
jeden Lauf mit seinen Anzahlen auflisten.</translation>
    </message>
    <message>
        <source>login takes no arguments (the password is never one)</source>
        <translation>login nimmt keine Argumente (das Passwort ist nie eines)</translation>
    </message>
    <message>
        <source>--password-stdin needs --email</source>
        <translation>--password-stdin braucht --email</translation>
    </message>
    <message>
        <source>Password: </source>
        <translation>Passwort: </translation>
    </message>
    <message>
        <source>no password: give --password-stdin or run on a terminal</source>
        <translation>kein Passwort: --password-stdin angeben oder im Terminal ausführen</translation>
    </message>
    <message>
        <source>no password given</source>
        <translation>kein Passwort angegeben</translation>
    </message>
    <message>
        <source>Logged in as %1, %2 credits</source>
        <translation>Angemeldet als %1, Guthaben: %2</translation>
    </message>
    <message>
        <source>Log in and keep the login for the window and the command line.</source>
        <translation>Anmelden und die Anmeldung für Fenster und Befehlszeile behalten.</translation>
    </message>
    <message>
        <source>Logs in as the login window does and keeps the e-mail and the password in the
profile (profile.ini, readable by the owner only), so the window and the command
line share one login. Without --email the stored login is tried again.
The password is never taken from the command line: it is read from standard
input with --password-stdin, otherwise asked for on the terminal without echo.</source>
        <translation>Meldet sich an wie das Anmeldefenster und speichert E-Mail und Passwort im
Profil (profile.ini, nur für den Eigentümer lesbar), sodass Fenster und
Befehlszeile eine Anmeldung teilen. Ohne --email wird die gespeicherte
Anmeldung erneut versucht. Das Passwort wird nie von der Befehlszeile
genommen: Es wird mit --password-stdin von der Standardeingabe gelesen,
sonst im Terminal ohne Echo abgefragt.</translation>
    </message>
    <message>
        <source>The account&apos;s e-mail.</source>
        <translation>Die E-Mail-Adresse des Kontos.</translation>
    </message>
    <message>
        <source>Read the password from the first line of standard
input.</source>
        <translation>Das Passwort aus der ersten Zeile der Standard-
eingabe lesen.</translation>
    </message>
    <message>
        <source>the do-not-send list could not be read (</source>
        <translation>die Sperrliste konnte nicht gelesen werden (</translation>
    </message>
    <message>
        <source>the do-not-send list holds more than %1 numbers: %2</source>
        <translation>die Sperrliste enthält mehr als %1 Rufnummern: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of the do-not-send list hold no phone number and are ignored: %1</source>
        <translation>
            <numerusform>%n Zeile der Sperrliste enthält keine Rufnummer und wird übergangen: %1</numerusform>
            <numerusform>%n Zeilen der Sperrliste enthalten keine Rufnummer und werden übergangen: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>give the country with --country or --code, not both</source>
        <translation>das Land mit --country oder --code angeben, nicht mit beiden</translation>
    </message>
    <message>
        <source>unknown country: </source>
        <translation>unbekanntes Land: </translation>
    </message>
    <message>
        <source>unknown calling code: </source>
        <translation>unbekannte Landesvorwahl: </translation>
    </message>
    <message>
        <source>nothing changed: not a phone number%1: %2</source>
        <translation>nichts geändert: keine Rufnummer%1: %2</translation>
    </message>
    <message>
        <source> (a national number needs --country or --code)</source>
        <translation> (eine nationale Rufnummer braucht --country oder --code)</translation>
    </message>
    <message>
        <source>nothing changed: the do-not-send list holds at most %1 numbers</source>
        <translation>nichts geändert: Die Sperrliste fasst höchstens %1 Rufnummern</translation>
    </message>
    <message numerus="yes">
        <source>Added %n number(s) to the do-not-send list</source>
        <translation>
            <numerusform>%n Rufnummer zur Sperrliste hinzugefügt</numerusform>
            <numerusform>%n Rufnummern zur Sperrliste hinzugefügt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were on it already</source>
        <translation>
            <numerusform>; %n stand schon darauf</numerusform>
            <numerusform>; %n standen schon darauf</numerusform>
        </translation>
    </message>
    <message>
        <source>; it holds %1</source>
        <translation>; sie enthält %1</translation>
    </message>
    <message numerus="yes">
        <source>Removed %n number(s) from the do-not-send list</source>
        <translation>
            <numerusform>%n Rufnummer von der Sperrliste entfernt</numerusform>
            <numerusform>%n Rufnummern von der Sperrliste entfernt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were not on it</source>
        <translation>
            <numerusform>; %n stand nicht darauf</numerusform>
            <numerusform>; %n standen nicht darauf</numerusform>
        </translation>
    </message>
    <message>
        <source>optout takes add, remove, list or import</source>
        <translation>optout nimmt add, remove, list oder import</translation>
    </message>
    <message>
        <source>--sheet, --column and --rows go with optout import</source>
        <translation>--sheet, --column und --rows gehören zu optout import</translation>
    </message>
    <message>
        <source>--format goes with optout list</source>
        <translation>--format gehört zu optout list</translation>
    </message>
    <message>
        <source>optout list takes no numbers and no country</source>
        <translation>optout list nimmt weder Rufnummern noch ein Land</translation>
    </message>
    <message>
        <source>optout %1 takes one or more numbers</source>
        <translation>optout %1 nimmt eine oder mehrere Rufnummern</translation>
    </message>
    <message>
        <source>optout import takes one workbook file</source>
        <translation>optout import nimmt eine Arbeitsmappendatei</translation>
    </message>
    <message>
        <source>optout import needs --sheet, --column and --rows</source>
        <translation>optout import braucht --sheet, --column und --rows</translation>
    </message>
    <message>
        <source>--rows takes FIRST:LAST, for example 2:5000</source>
        <translation>--rows nimmt ERSTE:LETZTE, zum Beispiel 2:5000</translation>
    </message>
    <message>
        <source>)
Reason: </source>
        <translation>)
Grund: </translation>
    </message>
    <message>
        <source> (national numbers need --country or --code)</source>
        <translation> (nationale Rufnummern brauchen --country oder --code)</translation>
    </message>
    <message>
        <source>the column holds no phone numbers</source>
        <translation>die Spalte enthält keine Rufnummern</translation>
    </message>
    <message>
        <source>unknown optout action: </source>
        <translation>unbekannte optout-Aktion: </translation>
    </message>
    <message>
        <source> (add, remove, list or import)</source>
        <translation> (add, remove, list oder import)</translation>
    </message>
    <message>
        <source>Keep the do-not-send list.</source>
        <translation>Die Sperrliste pflegen.</translation>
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
        <translation>Die Sperrliste enthält die Rufnummern, die nie einen Text bekommen dürfen.
Jeder Versand, aus dem Fenster wie mit tarnwick-cli send (auch --resume),
lässt sie aus und sagt, wie viele er ausgelassen hat. Die Liste ist die Datei
doNotSend.txt im Programmordner, eine Rufnummer pro Zeile in internationalen
Ziffern (254712345678).

Rufnummern werden so verglichen, wie ein Versand sie schreibt:
&quot;+254712345678&quot;, &quot;00254712345678&quot;, &quot;254712345678&quot; und, für Kenia,
&quot;0712 345 678&quot; sind eine Rufnummer. Eine Rufnummer ohne &quot;+&quot; oder &quot;00&quot;
bekommt die Landesvorwahl von --country oder --code oder die des Landes des
letzten Versands.

add und remove nehmen Rufnummern als Argumente, mehrere in einem Argument,
wenn durch Kommas oder Semikolons getrennt; ist eine davon keine Rufnummer,
ändert sich nichts. import fügt die Rufnummern einer Spalte einer
Arbeitsmappe hinzu, jede Zeile von ERSTE bis LETZTE gleich (eine
Überschriftszeile wird als ausgelassen genannt, wie jede Zelle ohne
Rufnummer).</translation>
    </message>
    <message>
        <source>The country whose code national numbers get (as for
send).</source>
        <translation>Das Land, dessen Vorwahl nationale Rufnummern
bekommen (wie bei send).</translation>
    </message>
    <message>
        <source>The calling code national numbers get (&quot;254&quot;).</source>
        <translation>Die Vorwahl für nationale Rufnummern (&quot;254&quot;).</translation>
    </message>
    <message>
        <source>import: the worksheet&apos;s name.</source>
        <translation>import: der Name des Tabellenblatts.</translation>
    </message>
    <message>
        <source>import: the column&apos;s letters.</source>
        <translation>import: die Buchstaben der Spalte.</translation>
    </message>
    <message>
        <source>import: the rows to read.</source>
        <translation>import: die zu lesenden Zeilen.</translation>
    </message>
    <message>
        <source>list: text (the default, one number a line) or json:
an object with &quot;numbers&quot; and &quot;count&quot;.</source>
        <translation>list: text (Vorgabe, eine Rufnummer pro Zeile) oder json:
ein Objekt mit &quot;numbers&quot; und &quot;count&quot;.</translation>
    </message>
    <message>
        <source>unexpected argument: </source>
        <translation>unerwartetes Argument: </translation>
    </message>
    <message>
        <source>give the numbers with one of --to and --to-file</source>
        <translation>die Rufnummern mit --to oder --to-file angeben</translation>
    </message>
    <message>
        <source>give the text with one of --text and --text-file</source>
        <translation>den Text mit --text oder --text-file angeben</translation>
    </message>
    <message>
        <source>standard input can give the numbers or the text, not both</source>
        <translation>die Standardeingabe kann die Rufnummern oder den Text liefern, nicht beides</translation>
    </message>
    <message>
        <source>nothing sent: there is no terminal to confirm the send on; add --yes</source>
        <translation>nichts gesendet: Es gibt kein Terminal, um den Versand zu bestätigen; --yes angeben</translation>
    </message>
    <message>
        <source>the text cannot be personalised: </source>
        <translation>der Text kann nicht personalisiert werden: </translation>
    </message>
    <message>
        <source>; they get the text with the value empty (--keep-empty)</source>
        <translation>; sie bekommen den Text mit leerem Wert (--keep-empty)</translation>
    </message>
    <message>
        <source>; they are left out (--keep-empty sends them)</source>
        <translation>; sie werden ausgelassen (--keep-empty sendet sie)</translation>
    </message>
    <message>
        <source>nothing sent: no row of the range gets a text</source>
        <translation>nichts gesendet: Keine Zeile des Bereichs bekommt einen Text</translation>
    </message>
    <message numerus="yes">
        <source>%1, sheet %2, %n row(s)</source>
        <translation>
            <numerusform>%1, Blatt %2, %n Zeile</numerusform>
            <numerusform>%1, Blatt %2, %n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source> (give its name, its two-letter code or its calling code)</source>
        <translation> (seinen Namen, seinen Ländercode aus zwei Buchstaben oder seine Vorwahl angeben)</translation>
    </message>
    <message>
        <source>nothing sent: </source>
        <translation>nichts gesendet: </translation>
    </message>
    <message numerus="yes">
        <source>tarnwick-cli: %n number(s) of send %1 may have been delivered (no readable answer came for them); they are left out: check the delivered log, then add --resend-unknown to send them again</source>
        <translation>
            <numerusform>tarnwick-cli: %n Rufnummer von Versand %1 wurde womöglich zugestellt (für sie kam keine lesbare Antwort); sie wird ausgelassen: Prüfen Sie das Zustellprotokoll und senden Sie sie dann mit --resend-unknown erneut</numerusform>
            <numerusform>tarnwick-cli: %n Rufnummern von Versand %1 wurden womöglich zugestellt (für sie kam keine lesbare Antwort); sie werden ausgelassen: Prüfen Sie das Zustellprotokoll und senden Sie sie dann mit --resend-unknown erneut</numerusform>
        </translation>
    </message>
    <message>
        <source>send %1</source>
        <translation>Versand %1</translation>
    </message>
    <message>
        <source>nothing sent: every number left in send %1 may have been delivered</source>
        <translation>nichts gesendet: Jede in Versand %1 verbliebene Rufnummer wurde womöglich schon zugestellt</translation>
    </message>
    <message>
        <source>nothing sent: send %1 is being sent by another Tarnwick program (process %2)</source>
        <translation>nichts gesendet: Versand %1 wird gerade von einem anderen Tarnwick-Programm gesendet (Prozess %2)</translation>
    </message>
    <message>
        <source>no unfinished send to resume</source>
        <translation>kein unvollständiger Versand zum Fortsetzen</translation>
    </message>
    <message>
        <source>cannot read the text from </source>
        <translation>der Text kann nicht gelesen werden aus </translation>
    </message>
    <message>
        <source>cannot read the numbers from </source>
        <translation>die Rufnummern können nicht gelesen werden aus </translation>
    </message>
    <message numerus="yes">
        <source>Dry run: %n phone number(s), </source>
        <translation>
            <numerusform>Probelauf: %n Rufnummer, </numerusform>
            <numerusform>Probelauf: %n Rufnummern, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n request(s), country %1; nothing is sent</source>
        <translation>
            <numerusform>%n Anfrage, Land %1; nichts wird gesendet</numerusform>
            <numerusform>%n Anfragen, Land %1; nichts wird gesendet</numerusform>
        </translation>
    </message>
    <message>
        <source>Note: </source>
        <translation>Hinweis: </translation>
    </message>
    <message numerus="yes">
        <source>Batch %1 (%n number(s)): %2</source>
        <translation>
            <numerusform>Paket %1 (%n Rufnummer): %2</numerusform>
            <numerusform>Paket %1 (%n Rufnummern): %2</numerusform>
        </translation>
    </message>
    <message>
        <source>  Text: </source>
        <translation>  Text: </translation>
    </message>
    <message>
        <source>Texts, one a recipient:</source>
        <translation>Texte, einer je Empfänger:</translation>
    </message>
    <message>
        <source>the account names no country: give --country or --code</source>
        <translation>das Konto nennt kein Land: --country oder --code angeben</translation>
    </message>
    <message>
        <source>stopping after the batch on its way (Ctrl+C again quits now)</source>
        <translation>Abbruch nach dem laufenden Paket (erneut Strg+C beendet sofort)</translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers not sent (%3 refused or not carried out, %4 pending); they are in the send journal (run %5): tarnwick-cli send --resume</source>
        <translation>%1 von %2 Rufnummern nicht gesendet (%3 abgelehnt oder nicht ausgeführt, %4 offen); sie stehen im Sendejournal (Lauf %5): tarnwick-cli send --resume</translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers may have been delivered (no readable answer); check the delivered log: tarnwick-cli send --resume %3 --resend-unknown sends them again</source>
        <translation>%1 von %2 Rufnummern wurden womöglich zugestellt (keine lesbare Antwort); prüfen Sie das Zustellprotokoll: tarnwick-cli send --resume %3 --resend-unknown sendet sie erneut</translation>
    </message>
    <message>
        <source>quit during a send: the numbers not sent are in the send journal (run %1); tarnwick-cli send --resume sends them</source>
        <translation>während eines Versands beendet: Die nicht gesendeten Rufnummern stehen im Sendejournal (Lauf %1); tarnwick-cli send --resume sendet sie</translation>
    </message>
    <message>
        <source>nothing sent: some of these numbers got this text within the last 24 hours; add --allow-repeat to send anyway</source>
        <translation>nichts gesendet: Einige dieser Rufnummern haben diesen Text in den letzten 24 Stunden erhalten; mit --allow-repeat trotzdem senden</translation>
    </message>
    <message>
        <source>nothing sent: the send was cancelled</source>
        <translation>nichts gesendet: Der Versand wurde abgebrochen</translation>
    </message>
    <message>
        <source>nothing sent: the program is not complete: </source>
        <translation>nichts gesendet: Das Programm ist nicht vollständig: </translation>
    </message>
    <message>
        <source>the histories or the saved state could not be written</source>
        <translation>die Verläufe oder der gespeicherte Zustand konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Credit left: </source>
        <translation>Restguthaben: </translation>
    </message>
    <message>
        <source>Sent: %1 of %2 phone numbers accepted</source>
        <translation>Gesendet: %1 von %2 Rufnummern angenommen</translation>
    </message>
    <message>
        <source>the program is not complete: </source>
        <translation>das Programm ist nicht vollständig: </translation>
    </message>
    <message>
        <source>tarnwick-cli: the sent log could not be written: </source>
        <translation>tarnwick-cli: das Sendeprotokoll konnte nicht geschrieben werden: </translation>
    </message>
    <message>
        <source>Send a text to a list of numbers.</source>
        <translation>Einen Text an eine Liste von Rufnummern senden.</translation>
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
        <translation>Sendet wie die Schaltfläche „Senden“ des Fensters: Die Landesvorwahl wird den
Rufnummern vorangestellt, denen sie fehlt, eine Liste ab 50 Rufnummern geht
in Paketen zu 50 hinaus, das Guthaben wird vorher geprüft, und
Sendeprotokoll, Verläufe, gespeicherter Zustand und Sendejournal werden
geschrieben.

Die Bestätigung wird im Terminal angezeigt und abgefragt. Ohne Terminal (ein
Skript, cron) wird nichts gesendet, außer mit --yes. Mit --yes wird eine
Liste, die denselben Text in den letzten 24 Stunden bekommen hat, abgelehnt,
es sei denn, auch --allow-repeat ist angegeben.

Strg+C hält nach dem laufenden Paket an, wie die Schaltfläche „Stopp“ des
Fensters; die nicht gesendeten Rufnummern bleiben im Sendejournal, und
--resume sendet sie. Ein zweites Strg+C beendet sofort (das laufende Paket
gilt dann als unklar).

Rufnummern werden durch Kommas, Semikolons oder Zeilenumbrüche getrennt.

Mit --merge bekommt jede Zeile des Tabellenblatts ihren eigenen Text: {B} im
Text steht für die Zelle der Zeile in Spalte B, {name} für die Zelle der
Spalte mit der Überschrift „name“ in der ersten Zeile des Bereichs; {{ und }}
schreiben geschweifte Klammern. Zeilen mit gleichem Text teilen sich Pakete
zu 50. Eine Zeile mit leerem Platzhalter wird genannt und ausgelassen, außer
mit --keep-empty.

Verlaufsprotokoll, Fortschritt und Meldungen gehen auf die
Standardfehlerausgabe, das Ergebnis (Restguthaben und angenommene Rufnummern)
auf die Standardausgabe.</translation>
    </message>
    <message>
        <source>The numbers, comma-separated.</source>
        <translation>Die Rufnummern, durch Kommas getrennt.</translation>
    </message>
    <message>
        <source>Read the numbers from FILE; &quot;-&quot; reads standard input.</source>
        <translation>Die Rufnummern aus DATEI lesen; &quot;-&quot; liest die Standardeingabe.</translation>
    </message>
    <message>
        <source>The text.</source>
        <translation>Der Text.</translation>
    </message>
    <message>
        <source>Read the text from F (UTF-8); &quot;-&quot; reads standard
input.</source>
        <translation>Den Text aus F lesen (UTF-8); &quot;-&quot; liest die Standard-
eingabe.</translation>
    </message>
    <message>
        <source>The country whose code goes in front: its name in any
letter case (&quot;kenya&quot;), its two-letter code (&quot;KE&quot;),
its calling code (&quot;254&quot;) or the window&apos;s entry
(&quot;Kenya +254&quot;).</source>
        <translation>Das Land, dessen Vorwahl vorangestellt wird: sein Name
in beliebiger Schreibung (&quot;kenya&quot;), sein Ländercode
(&quot;KE&quot;), seine Vorwahl (&quot;254&quot;) oder der Eintrag des
Fensters (&quot;Kenya +254&quot;).</translation>
    </message>
    <message>
        <source>The calling code to put in front (&quot;254&quot;).
Neither: the country of the account.</source>
        <translation>Die voranzustellende Vorwahl (&quot;254&quot;).
Ohne beides: das Land des Kontos.</translation>
    </message>
    <message>
        <source>Send as Unicode (65 characters an SMS).</source>
        <translation>Als Unicode senden (65 Zeichen je SMS).</translation>
    </message>
    <message>
        <source>Do not ask for confirmation.</source>
        <translation>Nicht nach Bestätigung fragen.</translation>
    </message>
    <message>
        <source>With --yes, send even when the list got this text within
the last 24 hours.</source>
        <translation>Mit --yes auch senden, wenn die Liste diesen Text in den
letzten 24 Stunden bekommen hat.</translation>
    </message>
    <message>
        <source>Print the requests that would go out and every note
the confirmation would show; send nothing and do not
contact the service.</source>
        <translation>Die Anfragen ausgeben, die hinausgingen, und jeden
Hinweis der Bestätigung; nichts senden und den Dienst
nicht kontaktieren.</translation>
    </message>
    <message>
        <source>Personalise: the numbers and the values of the text&apos;s
placeholders come from the rows of this workbook.</source>
        <translation>Personalisieren: Die Rufnummern und die Werte der
Platzhalter kommen aus den Zeilen dieser Arbeitsmappe.</translation>
    </message>
    <message>
        <source>With --merge, the worksheet&apos;s name.</source>
        <translation>Mit --merge der Name des Tabellenblatts.</translation>
    </message>
    <message>
        <source>With --merge, the column of the numbers.</source>
        <translation>Mit --merge die Spalte der Rufnummern.</translation>
    </message>
    <message>
        <source>With --merge, the first and the last row (the first holds
the headings); the default is 1:32767.</source>
        <translation>Mit --merge die erste und die letzte Zeile (die erste
enthält die Überschriften); Vorgabe ist 1:32767.</translation>
    </message>
    <message>
        <source>With --merge, send rows whose placeholder is empty with
the value left empty.</source>
        <translation>Mit --merge auch Zeilen mit leerem Platzhalter senden,
mit leerem Wert.</translation>
    </message>
    <message>
        <source>Send again the numbers an unfinished send left in the
journal (the newest one, or run RUN). Numbers that may
have been delivered (no readable answer) are left out.</source>
        <translation>Die Rufnummern erneut senden, die ein unvollständiger
Versand im Journal ließ (der neueste oder Lauf RUN).
Womöglich zugestellte Rufnummern (keine lesbare
Antwort) werden ausgelassen.</translation>
    </message>
    <message>
        <source>With --resume, send again the numbers that may have been
delivered too (check the delivered log first).</source>
        <translation>Mit --resume auch die womöglich zugestellten Rufnummern
erneut senden (vorher das Zustellprotokoll prüfen).</translation>
    </message>
    <message>
        <source>text (the default) or json: the result (with --dry-run
the requests and the notes) as one JSON object.</source>
        <translation>text (Vorgabe) oder json: das Ergebnis (mit --dry-run
die Anfragen und Hinweise) als ein JSON-Objekt.</translation>
    </message>
    <message>
        <source>no login: run tarnwick-cli login --email E first</source>
        <translation>keine Anmeldung: zuerst tarnwick-cli login --email E ausführen</translation>
    </message>
    <message>
        <source>login failed: </source>
        <translation>Anmeldung fehlgeschlagen: </translation>
    </message>
    <message>
        <source>the service did not answer</source>
        <translation>der Dienst hat nicht geantwortet</translation>
    </message>
    <message>
        <source>login refused: wrong e-mail or password</source>
        <translation>Anmeldung abgelehnt: falsche E-Mail-Adresse oder falsches Passwort</translation>
    </message>
    <message>
        <source>login failed: the service&apos;s reply was not understood</source>
        <translation>Anmeldung fehlgeschlagen: Die Antwort des Dienstes war unverständlich</translation>
    </message>
    <message>
        <source>tarnwick-cli: the login will not be remembered: %1; give --email again next time</source>
        <translation>tarnwick-cli: Die Anmeldung wird nicht gespeichert: %1; beim nächsten Mal erneut --email angeben</translation>
    </message>
    <message>
        <source>logged in, but the login could not be saved in %1 (%2): the next command would not use it</source>
        <translation>angemeldet, aber die Anmeldung konnte nicht in %1 gespeichert werden (%2): Der nächste Befehl würde sie nicht nutzen</translation>
    </message>
    <message numerus="yes">
        <source>Total: %n phone number(s)</source>
        <translation>
            <numerusform>Gesamt: %n Rufnummer</numerusform>
            <numerusform>Gesamt: %n Rufnummern</numerusform>
        </translation>
    </message>
    <message>
        <source>Send?</source>
        <translation>Senden?</translation>
    </message>
    <message numerus="yes">
        <source>progress: %1/%2 batches, %n number(s) accepted, %3 s</source>
        <translation>
            <numerusform>Fortschritt: %1/%2 Pakete, %n Rufnummer angenommen, %3 s</numerusform>
            <numerusform>Fortschritt: %1/%2 Pakete, %n Rufnummern angenommen, %3 s</numerusform>
        </translation>
    </message>
    <message>
        <source><byte value="xd"/>[%1%2] %3/%4 batches, %5 accepted, %6:%7</source>
        <translation><byte value="xd"/>[%1%2] %3/%4 Pakete, %5 angenommen, %6:%7</translation>
    </message>
    <message>
        <source>add --unicode</source>
        <translation>--unicode angeben</translation>
    </message>
    <message>
        <source>COMMON OPTIONS</source>
        <translation>GEMEINSAME OPTIONEN</translation>
    </message>
    <message>
        <source>EXIT STATUS</source>
        <translation>RÜCKGABEWERT</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>SYNOPSIS</source>
        <translation>ÜBERSICHT</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>BESCHREIBUNG</translation>
    </message>
    <message>
        <source>COMMANDS</source>
        <translation>BEFEHLE</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>DATEIEN</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONEN</translation>
    </message>
    <message>
        <source>--shared and --not-shared exclude each other</source>
        <translation>--shared und --not-shared schließen einander aus</translation>
    </message>
    <message>
        <source>noted by the user</source>
        <translation>vom Benutzer vermerkt</translation>
    </message>
    <message>
        <source>the note could not be kept: </source>
        <translation>der Vermerk konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>others send on this account (%1): its credit count only hints whether a batch in doubt went out; tarnwick-cli credit --not-shared clears this note</source>
        <translation>auf diesem Konto senden auch andere (%1): Sein Guthaben ist nur ein Hinweis darauf, ob ein unklares Paket hinausging; tarnwick-cli credit --not-shared löscht diesen Vermerk</translation>
    </message>
    <message>
        <source>Logs in with the stored login and prints the number of SMS credits left.
A batch whose answer was lost is settled by the credit count while the
count is what this program&apos;s own sends explain; once others are seen
sending on the account, the count is only a hint until the note is cleared.</source>
        <translation>Meldet sich mit der gespeicherten Anmeldung an und gibt das verbleibende
SMS-Guthaben aus. Ein Paket, dessen Antwort verloren ging, wird anhand des
Guthabens geklärt, solange sich das Guthaben aus den eigenen Versänden
dieses Programms erklärt; sobald andere auf dem Konto senden, ist das
Guthaben nur noch ein Hinweis, bis der Vermerk gelöscht wird.</translation>
    </message>
    <message>
        <source>text (the default) or json: an object with the account,
its credits and whether others send on it.</source>
        <translation>text (Vorgabe) oder json: ein Objekt mit dem Konto,
seinem Guthaben und ob andere darauf senden.</translation>
    </message>
    <message>
        <source>note that others send on this account.</source>
        <translation>vermerken, dass andere auf diesem Konto senden.</translation>
    </message>
    <message>
        <source>clear that note: nobody else sends on it.</source>
        <translation>diesen Vermerk löschen: Niemand sonst sendet darauf.</translation>
    </message>
    <message>
        <source>batch %1: %2</source>
        <translation>Paket %1: %2</translation>
    </message>
    <message>
        <source>the CSV could not be written to standard output</source>
        <translation>die CSV-Daten konnten nicht auf die Standardausgabe geschrieben werden</translation>
    </message>
    <message>
        <source>journal takes nothing, show RUN, settle RUN or export RUN [FILE]</source>
        <translation>journal nimmt nichts, show LAUF, settle LAUF oder export LAUF [DATEI]</translation>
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
        <translation>Listet jeden Versand (Lauf) mit Start, Konto, Anzahl angenommener,
abgelehnter, unklarer (womöglich zugestellter) und offener Rufnummern, den
Rufnummern, die die Sperrliste ausgelassen hat (nicht in der Summe), und ob
er abgeschlossen ist. Ein personalisierter Versand zeigt seine Vorlage,
markiert mit [template]. Nicht abgeschlossene Läufe bietet der nächste Start
des Fensters erneut an, ebenso tarnwick-cli send --resume.

show LAUF listet die Rufnummern eines Laufs nach Ergebnis. settle LAUF hält
fest, was das Zustellprotokoll des Dienstes über die womöglich zugestellten
Rufnummern sagt: --delivered (sie wurden zugestellt: angenommen),
--not-delivered (wurden sie nicht: send --resume LAUF sendet sie) oder
--clear (von dem Lauf wird nichts mehr gesendet).

export LAUF schreibt die Rufnummern eines Laufs mit ihren Ergebnissen als CSV,
dieselbe Datei, die das Fenster „Versände“ exportiert: eine Kopfzeile, dann
eine Zeile je Rufnummer (number,outcome,batch), als Ergebnis accepted,
refused, unknown, pending oder excluded (wie auf der Sperrliste ausgelassen,
in keinem Paket), jede Zeile mit CR LF abgeschlossen. Sie geht in DATEI
(ganz ersetzt, oder unverändert gelassen, wenn sie nicht geschrieben werden
kann; nur für den Eigentümer lesbar) oder ohne DATEI auf die Standardausgabe.</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>The file could not be saved; its old copy was kept:</source>
        <translation>Die Datei konnte nicht gespeichert werden; die alte Fassung wurde behalten:</translation>
    </message>
    <message>
        <source>The file could not be created:</source>
        <translation>Die Datei konnte nicht angelegt werden:</translation>
    </message>
</context>
<context>
    <name>Workbooks</name>
    <message>
        <source>the stream &quot;%1&quot; cannot be read</source>
        <translation>der Datenstrom „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; does not start with a BOF record</source>
        <translation>der Datenstrom „%1“ beginnt nicht mit einem BOF-Datensatz</translation>
    </message>
    <message>
        <source>Excel 2.x to 4.0 workbooks (BIFF%1)</source>
        <translation>Arbeitsmappen von Excel 2.x bis 4.0 (BIFF%1)</translation>
    </message>
    <message>
        <source>the BIFF version %1 of the stream &quot;%2&quot;</source>
        <translation>die BIFF-Version %1 des Datenstroms „%2“</translation>
    </message>
    <message>
        <source>the record at byte %1 of the stream &quot;%2&quot; runs past its end</source>
        <translation>der Datensatz bei Byte %1 des Datenstroms „%2“ reicht über dessen Ende hinaus</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; is BIFF5 but holds a shared string table</source>
        <translation>der Datenstrom „%1“ ist BIFF5, enthält aber eine gemeinsame Zeichenkettentabelle</translation>
    </message>
    <message>
        <source>the shared string table ends inside its header</source>
        <translation>die gemeinsame Zeichenkettentabelle endet innerhalb ihres Kopfes</translation>
    </message>
    <message>
        <source>the shared string table claims %1 strings; string %2 runs past its records</source>
        <translation>die gemeinsame Zeichenkettentabelle gibt %1 Zeichenketten an; Zeichenkette %2 reicht über ihre Datensätze hinaus</translation>
    </message>
    <message>
        <source>there is no sheet %1 or column %2</source>
        <translation>es gibt kein Tabellenblatt %1 oder keine Spalte %2</translation>
    </message>
    <message>
        <source>the records of sheet &quot;%1&quot; do not start with a BOF record at byte %2 of the workbook stream</source>
        <translation>die Datensätze des Tabellenblatts „%1“ beginnen nicht mit einem BOF-Datensatz bei Byte %2 des Arbeitsmappen-Datenstroms</translation>
    </message>
    <message>
        <source>chart sheets (&quot;%1&quot; is one)</source>
        <translation>Diagrammblätter („%1“ ist eines)</translation>
    </message>
    <message>
        <source>the text result of a formula runs past its record at byte %1 of the workbook stream</source>
        <translation>das Textergebnis einer Formel reicht über seinen Datensatz bei Byte %1 des Arbeitsmappen-Datenstroms hinaus</translation>
    </message>
    <message>
        <source>shared string %1 is not in its table of %2</source>
        <translation>die gemeinsame Zeichenkette %1 ist nicht in ihrer Tabelle mit %2</translation>
    </message>
    <message>
        <source>the text runs past its record at byte %1 of the workbook stream</source>
        <translation>der Text reicht über seinen Datensatz bei Byte %1 des Arbeitsmappen-Datenstroms hinaus</translation>
    </message>
    <message>
        <source>the record at byte %1 of the workbook stream runs past its end</source>
        <translation>der Datensatz bei Byte %1 des Arbeitsmappen-Datenstroms reicht über dessen Ende hinaus</translation>
    </message>
    <message>
        <source>the shared string table cannot be read</source>
        <translation>die gemeinsame Zeichenkettentabelle kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>loops</source>
        <translation>bildet eine Schleife</translation>
    </message>
    <message>
        <source>leaves the file at sector %1</source>
        <translation>verlässt die Datei bei Sektor %1</translation>
    </message>
    <message>
        <source>the compound file ends inside its header</source>
        <translation>die Verbunddatei endet innerhalb ihres Kopfes</translation>
    </message>
    <message>
        <source>the compound file&apos;s header is damaged</source>
        <translation>der Kopf der Verbunddatei ist beschädigt</translation>
    </message>
    <message>
        <source>the compound file&apos;s header names version %1 with sectors of 2^%2 bytes</source>
        <translation>der Kopf der Verbunddatei nennt Version %1 mit Sektoren zu 2^%2 Byte</translation>
    </message>
    <message>
        <source>the compound file ends after its header</source>
        <translation>die Verbunddatei endet nach ihrem Kopf</translation>
    </message>
    <message>
        <source>the compound file&apos;s header names a small-stream cutoff of %1 bytes</source>
        <translation>der Kopf der Verbunddatei nennt eine Grenze für kleine Datenströme von %1 Byte</translation>
    </message>
    <message>
        <source>the compound file&apos;s header claims more allocation table sectors than the file&apos;s %1</source>
        <translation>der Kopf der Verbunddatei gibt mehr Sektoren der Zuordnungstabelle an, als die Datei hat (%1)</translation>
    </message>
    <message>
        <source>the chain of allocation table sectors (DIFAT) leaves the file or runs short</source>
        <translation>die Kette der Sektoren der Zuordnungstabelle (DIFAT) verlässt die Datei oder ist zu kurz</translation>
    </message>
    <message>
        <source>an allocation table sector lies outside the file</source>
        <translation>ein Sektor der Zuordnungstabelle liegt außerhalb der Datei</translation>
    </message>
    <message>
        <source>the allocation table holds the reserved value %1</source>
        <translation>die Zuordnungstabelle enthält den reservierten Wert %1</translation>
    </message>
    <message>
        <source>the directory&apos;s sector chain %1</source>
        <translation>die Sektorkette des Verzeichnisses %1</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>the compound file&apos;s directory is larger than %1 MiB</source>
        <translation>das Verzeichnis der Verbunddatei ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>directory entry %1 claims a name of %2 bytes</source>
        <translation>Verzeichniseintrag %1 gibt einen Namen von %2 Byte an</translation>
    </message>
    <message>
        <source>directory entry %1 is of no kind a compound file has</source>
        <translation>Verzeichniseintrag %1 ist von keiner Art, die eine Verbunddatei kennt</translation>
    </message>
    <message>
        <source>directory entry %1 links to entry %2, past the directory&apos;s %3</source>
        <translation>Verzeichniseintrag %1 verweist auf Eintrag %2, jenseits der %3 des Verzeichnisses</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; starts outside the file</source>
        <translation>der Datenstrom „%1“ beginnt außerhalb der Datei</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; claims %2 bytes, more than the whole file</source>
        <translation>der Datenstrom „%1“ gibt %2 Byte an, mehr als die ganze Datei</translation>
    </message>
    <message>
        <source>the compound file&apos;s directory is empty</source>
        <translation>das Verzeichnis der Verbunddatei ist leer</translation>
    </message>
    <message>
        <source>the sector chain of the small-stream allocation table %1</source>
        <translation>die Sektorkette der Zuordnungstabelle für kleine Datenströme %1</translation>
    </message>
    <message>
        <source>the sector chain of the small streams loops, leaves the file or runs short</source>
        <translation>die Sektorkette der kleinen Datenströme bildet eine Schleife, verlässt die Datei oder ist zu kurz</translation>
    </message>
    <message>
        <source>the sector chain of the stream &quot;%1&quot; %2</source>
        <translation>die Sektorkette des Datenstroms „%1“ %2</translation>
    </message>
    <message>
        <source>the stream &quot;%1&quot; claims %2 bytes; its sectors hold %3</source>
        <translation>der Datenstrom „%1“ gibt %2 Byte an; seine Sektoren enthalten %3</translation>
    </message>
    <message>
        <source>%1 ends before the sheet</source>
        <translation>%1 endet vor dem Tabellenblatt</translation>
    </message>
    <message>
        <source>%1 holds a table inside a table</source>
        <translation>%1 enthält eine Tabelle in einer Tabelle</translation>
    </message>
    <message>
        <source>%1 ends inside a cell</source>
        <translation>%1 endet innerhalb einer Zelle</translation>
    </message>
    <message>
        <source>the zip archive&apos;s directory is damaged</source>
        <translation>das Verzeichnis des ZIP-Archivs ist beschädigt</translation>
    </message>
    <message>
        <source>the sheet list of %1</source>
        <translation>die Liste der Tabellenblätter von %1</translation>
    </message>
    <message>
        <source>an OpenDocument file without a spreadsheet</source>
        <translation>eine OpenDocument-Datei ohne Tabellendokument</translation>
    </message>
    <message>
        <source>the file is not a workbook: %1</source>
        <translation>die Datei ist keine Arbeitsmappe: %1</translation>
    </message>
    <message>
        <source>this program does not read %1</source>
        <translation>dieses Programm liest keine %1</translation>
    </message>
    <message>
        <source>the workbook is encrypted (%1)</source>
        <translation>die Arbeitsmappe ist verschlüsselt (%1)</translation>
    </message>
    <message>
        <source>the workbook is damaged: %1</source>
        <translation>die Arbeitsmappe ist beschädigt: %1</translation>
    </message>
    <message>
        <source>the workbook is nested too deeply: %1</source>
        <translation>die Arbeitsmappe ist zu tief verschachtelt: %1</translation>
    </message>
    <message>
        <source>the workbook is over a limit: %1</source>
        <translation>die Arbeitsmappe überschreitet eine Grenze: %1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 entries</source>
        <translation>%1 enthält mehr als %2 Einträge</translation>
    </message>
    <message>
        <source>%1 holds more than %2 characters</source>
        <translation>%1 enthält mehr als %2 Zeichen</translation>
    </message>
    <message>
        <source>an OpenDocument file that is no spreadsheet (%1)</source>
        <translation>eine OpenDocument-Datei, die kein Tabellendokument ist (%1)</translation>
    </message>
    <message>
        <source>a zip archive without a workbook in it</source>
        <translation>ein ZIP-Archiv ohne Arbeitsmappe</translation>
    </message>
    <message>
        <source>it cannot be opened</source>
        <translation>sie kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>its content is none of .xls, .xlsx, .ods or text</source>
        <translation>ihr Inhalt ist weder .xls, .xlsx, .ods noch Text</translation>
    </message>
    <message>
        <source>sheets other than worksheets (&quot;%1&quot; is one)</source>
        <translation>andere Blätter als Tabellenblätter („%1“ ist eines)</translation>
    </message>
    <message>
        <source>a compound file without a workbook stream (a Word or other Office file)</source>
        <translation>eine Verbunddatei ohne Arbeitsmappen-Datenstrom (eine Word- oder andere Office-Datei)</translation>
    </message>
    <message>
        <source>an .xls file may be at most %1 bytes; this one is %2</source>
        <translation>eine .xls-Datei darf höchstens %1 Byte groß sein; diese hat %2</translation>
    </message>
    <message>
        <source>%1 holds more than %2 strings or %3 characters in them</source>
        <translation>%1 enthält mehr als %2 Zeichenketten oder %3 Zeichen darin</translation>
    </message>
    <message>
        <source>the styles of %1</source>
        <translation>die Formatvorlagen von %1</translation>
    </message>
    <message>
        <source>%1 ends before its sheet data does</source>
        <translation>%1 endet vor dem Ende seiner Blattdaten</translation>
    </message>
    <message>
        <source>%1 names the cell &quot;%2&quot;, which is no cell</source>
        <translation>%1 nennt die Zelle „%2“, die keine Zelle ist</translation>
    </message>
    <message>
        <source>%1 names row &quot;%2&quot; after row %3</source>
        <translation>%1 nennt Zeile „%2“ nach Zeile %3</translation>
    </message>
    <message>
        <source>the shared string index &quot;%1&quot; is no number</source>
        <translation>der Index der gemeinsamen Zeichenkette „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>a number is written in more than %1 characters</source>
        <translation>eine Zahl ist mit mehr als %1 Zeichen geschrieben</translation>
    </message>
    <message>
        <source>the number &quot;%1&quot; cannot be read</source>
        <translation>die Zahl „%1“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the cell type &quot;%1&quot; is none a workbook has</source>
        <translation>den Zelltyp „%1“ gibt es in Arbeitsmappen nicht</translation>
    </message>
    <message>
        <source>shared string %1 is not in its table</source>
        <translation>die gemeinsame Zeichenkette %1 ist nicht in ihrer Tabelle</translation>
    </message>
    <message>
        <source>a zip package without a workbook part</source>
        <translation>ein ZIP-Paket ohne Arbeitsmappenteil</translation>
    </message>
    <message>
        <source>%1 lists no sheet</source>
        <translation>%1 führt kein Tabellenblatt auf</translation>
    </message>
    <message>
        <source>%1 holds a document type declaration</source>
        <translation>%1 enthält eine Dokumenttyp-Deklaration</translation>
    </message>
    <message>
        <source>%1 nests elements more than %2 levels deep</source>
        <translation>%1 verschachtelt Elemente tiefer als %2 Ebenen</translation>
    </message>
    <message>
        <source>%1 holds a tag or text longer than %2 MiB</source>
        <translation>%1 enthält ein Tag oder einen Text länger als %2 MiB</translation>
    </message>
    <message>
        <source>%1 cannot be inflated</source>
        <translation>%1 kann nicht entpackt werden</translation>
    </message>
    <message>
        <source>%1 inflates to more than %2 bytes</source>
        <translation>%1 ergibt entpackt mehr als %2 Byte</translation>
    </message>
    <message>
        <source>%1 is not well-formed XML</source>
        <translation>%1 ist kein wohlgeformtes XML</translation>
    </message>
    <message>
        <source>the member %1 is missing</source>
        <translation>der Bestandteil %1 fehlt</translation>
    </message>
    <message>
        <source>zip encryption of %1</source>
        <translation>ZIP-Verschlüsselung von %1</translation>
    </message>
    <message>
        <source>the compression method %1 (of %2)</source>
        <translation>die Kompressionsmethode %1 (von %2)</translation>
    </message>
</context>
<context>
    <name>address_Porting</name>
    <message>
        <source>Unable to find sample file on </source>
        <translation>Beispieldatei nicht gefunden unter </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Sends one SMS text to a list of mobile numbers through a web SMS gateway.</source>
        <translation>Sendet einen SMS-Text über ein Web-SMS-Gateway an eine Liste von Mobilnummern.</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation>„%1 --help“ zeigt die Optionen.</translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation>unerwartetes Argument: %1</translation>
    </message>
</context>
<context>
    <name>tarnwick::BulkSend</name>
    <message>
        <source>Credits is not enough to send %1 SMS</source>
        <translation>Das Guthaben reicht nicht für %1 SMS</translation>
    </message>
    <message>
        <source>Batch %1</source>
        <translation>Paket %1</translation>
    </message>
    <message>
        <source>The send request</source>
        <translation>Die Sendeanfrage</translation>
    </message>
    <message>
        <source> failed: </source>
        <translation> ist fehlgeschlagen: </translation>
    </message>
    <message>
        <source>the transfer failed</source>
        <translation>die Übertragung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source> Credits is not enough to send [</source>
        <translation> Das Guthaben reicht nicht für den Versand an [</translation>
    </message>
    <message>
        <source> The send journal could not record batch %1 yet (%2); it is kept and written as soon as the journal can take it</source>
        <translation> Das Sendejournal konnte Paket %1 noch nicht festhalten (%2); es wird vorgemerkt und geschrieben, sobald das Journal es aufnehmen kann</translation>
    </message>
    <message>
        <source>The send</source>
        <translation>Der Versand</translation>
    </message>
    <message>
        <source>: the credit count could not be read, so it may have been delivered</source>
        <translation>: Das Guthaben konnte nicht gelesen werden, womöglich wurde also zugestellt</translation>
    </message>
    <message>
        <source> was delivered: confirmed by the credit count (%1 left)</source>
        <translation> wurde zugestellt: vom Guthaben bestätigt (noch %1)</translation>
    </message>
    <message>
        <source> was not carried out: the credit count did not change (%1); it can be sent again</source>
        <translation> wurde nicht ausgeführt: Das Guthaben hat sich nicht geändert (%1); erneutes Senden ist möglich</translation>
    </message>
    <message>
        <source>: the credit count (%1, expected %2 or %3) cannot tell whether it went out, so it may have been delivered</source>
        <translation>: Am Guthaben (%1, erwartet %2 oder %3) ist nicht zu erkennen, ob gesendet wurde; womöglich wurde zugestellt</translation>
    </message>
    <message>
        <source>The text holds placeholders (%1) but is not personalised: every number gets them as typed</source>
        <translation>Der Text enthält Platzhalter (%1), ist aber nicht personalisiert: Jede Rufnummer bekommt sie so, wie sie geschrieben sind</translation>
    </message>
    <message>
        <source>it holds more than %1 numbers</source>
        <translation>sie enthält mehr als %1 Rufnummern</translation>
    </message>
    <message>
        <source> Total sending to %1 phone numbers</source>
        <translation> Versand an insgesamt %1 Rufnummern</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Sending finished</source>
        <translation>Versand abgeschlossen</translation>
    </message>
    <message>
        <source> The %1 sending for %2 phone numbers</source>
        <translation> Versand %1 an %2 Rufnummern</translation>
    </message>
    <message>
        <source> The send journal could not record batch %1: </source>
        <translation> Das Sendejournal konnte Paket %1 nicht festhalten: </translation>
    </message>
    <message>
        <source>Sending stopped</source>
        <translation>Versand angehalten</translation>
    </message>
    <message>
        <source>: %1 of %2 phone numbers not sent</source>
        <translation>: %1 von %2 Rufnummern nicht gesendet</translation>
    </message>
    <message>
        <source> (batches %1)</source>
        <translation> (Pakete %1)</translation>
    </message>
    <message>
        <source>, they are kept in the send journal</source>
        <translation>, sie bleiben im Sendejournal</translation>
    </message>
    <message>
        <source>, they are back in the number box</source>
        <translation>, sie stehen wieder im Nummernfeld</translation>
    </message>
    <message>
        <source>: </source>
        <translation>: </translation>
    </message>
    <message>
        <source>%1 of %2 phone numbers may have been delivered</source>
        <translation>%1 von %2 Rufnummern wurden womöglich zugestellt</translation>
    </message>
    <message>
        <source>: check the delivered log before resending; </source>
        <translation>: Vor erneutem Senden das Zustellprotokoll prüfen; </translation>
    </message>
    <message>
        <source>they are kept apart in the send journal</source>
        <translation>sie werden im Sendejournal getrennt aufbewahrt</translation>
    </message>
    <message>
        <source>they are back in the number box, as you chose</source>
        <translation>sie stehen wie gewünscht wieder im Nummernfeld</translation>
    </message>
    <message>
        <source>they are kept apart, not in the number box</source>
        <translation>sie werden getrennt aufbewahrt, nicht im Nummernfeld</translation>
    </message>
    <message>
        <source> The send journal could not close the run: </source>
        <translation> Das Sendejournal konnte den Lauf nicht abschließen: </translation>
    </message>
    <message>
        <source> Closing once the batch on its way has its answer</source>
        <translation> Wird geschlossen, sobald das laufende Paket beantwortet ist</translation>
    </message>
    <message>
        <source>a send is running</source>
        <translation>ein Versand läuft</translation>
    </message>
    <message numerus="yes">
        <source> The sent log got the entries of %n send(s) the program stopped during: </source>
        <translation>
            <numerusform> Das Sendeprotokoll hat den Eintrag von %n Versand erhalten, bei dem das Programm endete: </numerusform>
            <numerusform> Das Sendeprotokoll hat die Einträge von %n Versänden erhalten, bei denen das Programm endete: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n phone number(s) the service accepted</source>
        <translation>
            <numerusform>%n vom Dienst angenommene Rufnummer</numerusform>
            <numerusform>%n vom Dienst angenommene Rufnummern</numerusform>
        </translation>
    </message>
    <message>
        <source> The send of %1 was not put back: %2</source>
        <translation> Der Versand vom %1 wurde nicht zurückgeholt: %2</translation>
    </message>
    <message>
        <source>the credit count was %1 where this program&apos;s own sends leave %2</source>
        <translation>das Guthaben lag bei %1, während nach den eigenen Versänden dieses Programms %2 übrig sein müssten</translation>
    </message>
    <message>
        <source> The credit count grew by %1 since this program last knew it</source>
        <translation> Das Guthaben ist um %1 gestiegen, seit dieses Programm es zuletzt kannte</translation>
    </message>
    <message>
        <source> The send journal could not keep the note: </source>
        <translation> Das Sendejournal konnte den Vermerk nicht speichern: </translation>
    </message>
    <message>
        <source> Others seem to send on the account %1: %2. From now on its credit count is only a hint about numbers that may have been delivered; clear the note once nobody else sends on it</source>
        <translation> Auf dem Konto %1 scheinen auch andere zu senden: %2. Von nun an ist sein Guthaben nur noch ein Hinweis auf womöglich zugestellte Rufnummern; löschen Sie den Vermerk, sobald niemand sonst darauf sendet</translation>
    </message>
    <message>
        <source>Batch %1: %2</source>
        <translation>Paket %1: %2</translation>
    </message>
    <message>
        <source>the credit count was %1 at the end of the send, where this send&apos;s own batches leave %2</source>
        <translation>das Guthaben lag am Ende des Versands bei %1, während nach den eigenen Paketen dieses Versands %2 übrig sein müssten</translation>
    </message>
    <message>
        <source>the credit count&apos;s verdict was withdrawn: %1</source>
        <translation>das Urteil anhand des Guthabens wurde zurückgenommen: %1</translation>
    </message>
    <message>
        <source>Batches %1 may have been delivered after all: </source>
        <translation>Die Pakete %1 wurden womöglich doch zugestellt: </translation>
    </message>
    <message>
        <source>The send may have been delivered after all: </source>
        <translation>Der Versand wurde womöglich doch zugestellt: </translation>
    </message>
    <message>
        <source>the credit count was %1 after batch %2, where this send&apos;s own batches explain only %3 or %4</source>
        <translation>das Guthaben lag nach Paket %2 bei %1, während die eigenen Pakete dieses Versands nur %3 oder %4 erklären</translation>
    </message>
    <message>
        <source>credit count %1 where %2 or %3 was expected</source>
        <translation>Guthaben %1, wo %2 oder %3 erwartet wurde</translation>
    </message>
    <message>
        <source>hint: the credit count fell by %1 while it was out (%2 left), as if it went out</source>
        <translation>Hinweis: Das Guthaben sank um %1, während es unterwegs war (noch %2), als wäre es hinausgegangen</translation>
    </message>
    <message>
        <source>hint: the credit count did not change while it was out (%1), as if it did not go out</source>
        <translation>Hinweis: Das Guthaben blieb unverändert, während es unterwegs war (%1), als wäre es nicht hinausgegangen</translation>
    </message>
    <message>
        <source> may have been delivered; </source>
        <translation> wurde womöglich zugestellt; </translation>
    </message>
    <message>
        <source>, but others send on this account</source>
        <translation>, aber auf diesem Konto senden auch andere</translation>
    </message>
    <message>
        <source>delivered: confirmed by the credit count (%1 left)</source>
        <translation>zugestellt: vom Guthaben bestätigt (noch %1)</translation>
    </message>
    <message>
        <source>not carried out: the credit count did not change (%1)</source>
        <translation>nicht ausgeführt: Das Guthaben hat sich nicht geändert (%1)</translation>
    </message>
    <message>
        <source> The send journal could not record what the credit count said: </source>
        <translation> Das Sendejournal konnte nicht festhalten, was das Guthaben besagte: </translation>
    </message>
    <message>
        <source>delivered, as the user found in the delivered log</source>
        <translation>zugestellt, wie der Benutzer im Zustellprotokoll festgestellt hat</translation>
    </message>
    <message>
        <source>not delivered, as the user found in the delivered log</source>
        <translation>nicht zugestellt, wie der Benutzer im Zustellprotokoll festgestellt hat</translation>
    </message>
</context>
<context>
    <name>tarnwick::DoNotSendWindow</name>
    <message>
        <source>Do-not-send list</source>
        <translation>Sperrliste</translation>
    </message>
    <message>
        <source>No send, from this window or from tarnwick-cli, reaches these numbers.</source>
        <translation>Kein Versand, weder aus diesem Fenster noch mit tarnwick-cli, erreicht diese Rufnummern.</translation>
    </message>
    <message>
        <source>&amp;Numbers on the list:</source>
        <translation>Rufnummern auf der &amp;Liste:</translation>
    </message>
    <message>
        <source>0712 345 678, +254722000111</source>
        <translation>0712 345 678, +254722000111</translation>
    </message>
    <message>
        <source>N&amp;umber:</source>
        <translation>&amp;Rufnummer:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Add a column of a workbook</source>
        <translation>Eine Spalte einer Arbeitsmappe hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Import from workbook...</source>
        <translation>Aus Arbeitsmappe &amp;importieren...</translation>
    </message>
    <message>
        <source>&amp;Sheet:</source>
        <translation>&amp;Tabellenblatt:</translation>
    </message>
    <message>
        <source>C&amp;olumn:</source>
        <translation>&amp;Spalte:</translation>
    </message>
    <message>
        <source>&amp;First row:</source>
        <translation>&amp;Von Zeile:</translation>
    </message>
    <message>
        <source>&amp;Last row:</source>
        <translation>&amp;Bis Zeile:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Numbers without &quot;+&quot; or &quot;00&quot; need a country: choose one in the main window.</source>
        <translation>Rufnummern ohne „+“ oder „00“ brauchen ein Land: Wählen Sie eines im Hauptfenster.</translation>
    </message>
    <message>
        <source>Numbers without &quot;+&quot; or &quot;00&quot; are read as numbers of %1.</source>
        <translation>Rufnummern ohne „+“ oder „00“ gelten als Rufnummern aus %1.</translation>
    </message>
    <message>
        <source>The list could not be read, so it cannot be changed here.</source>
        <translation>Die Liste konnte nicht gelesen werden und lässt sich hier deshalb nicht ändern.</translation>
    </message>
    <message>
        <source>The do-not-send list holds more than %1 numbers and is not read:
%2</source>
        <translation>Die Sperrliste enthält mehr als %1 Rufnummern und wird nicht gelesen:
%2</translation>
    </message>
    <message>
        <source>The do-not-send list could not be read (%1):
%2</source>
        <translation>Die Sperrliste konnte nicht gelesen werden (%1):
%2</translation>
    </message>
    <message numerus="yes">
        <source>; %n line(s) of the file hold no number and are ignored</source>
        <translation>
            <numerusform>; %n Zeile der Datei enthält keine Rufnummer und wird übergangen</numerusform>
            <numerusform>; %n Zeilen der Datei enthalten keine Rufnummer und werden übergangen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n number(s)</source>
        <translation>
            <numerusform>%n Rufnummer</numerusform>
            <numerusform>%n Rufnummern</numerusform>
        </translation>
    </message>
    <message>
        <source>Not a phone number: %1
Nothing was added.</source>
        <translation>Keine Rufnummer: %1
Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>The list holds at most %1 numbers. Nothing was added.</source>
        <translation>Die Liste fasst höchstens %1 Rufnummern. Es wurde nichts hinzugefügt.</translation>
    </message>
    <message>
        <source>Not a phone number: %1
Nothing was removed.</source>
        <translation>Keine Rufnummer: %1
Es wurde nichts entfernt.</translation>
    </message>
    <message>
        <source>Not on the do-not-send list: %1</source>
        <translation>Nicht auf der Sperrliste: %1</translation>
    </message>
    <message>
        <source>Give the sheet, the column and the first and last row of the numbers first.</source>
        <translation>Geben Sie zuerst Tabellenblatt, Spalte sowie erste und letzte Zeile der Rufnummern an.</translation>
    </message>
    <message>
        <source>Workbook of numbers not to send to</source>
        <translation>Arbeitsmappe mit zu sperrenden Rufnummern</translation>
    </message>
    <message numerus="yes">
        <source>%n number(s) added; </source>
        <translation>
            <numerusform>%n Rufnummer hinzugefügt; </numerusform>
            <numerusform>%n Rufnummern hinzugefügt; </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n were on the list already.</source>
        <translation>
            <numerusform>%n stand schon auf der Liste.</numerusform>
            <numerusform>%n standen schon auf der Liste.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::Form1</name>
    <message>
        <source>Numbers history</source>
        <translation>Verlauf der Rufnummern</translation>
    </message>
    <message>
        <source>Texts history</source>
        <translation>Verlauf der Texte</translation>
    </message>
    <message>
        <source>Clear the numbers history</source>
        <translation>Verlauf der Rufnummern leeren</translation>
    </message>
    <message>
        <source>Clear the texts history</source>
        <translation>Verlauf der Texte leeren</translation>
    </message>
    <message>
        <source>Clear the numbers</source>
        <translation>Rufnummern leeren</translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation>Text leeren</translation>
    </message>
    <message>
        <source>Total numbers</source>
        <translation>Rufnummern gesamt</translation>
    </message>
    <message>
        <source>Characters left</source>
        <translation>Verbleibende Zeichen</translation>
    </message>
    <message>
        <source>Credit left</source>
        <translation>Restguthaben</translation>
    </message>
    <message>
        <source>Tarnwick V1.0 - Sending SMS from EXCEL</source>
        <translation>Tarnwick V1.0 – SMS-Versand aus EXCEL</translation>
    </message>
    <message>
        <source>&amp;Mobile number</source>
        <translation>&amp;Mobilnummer</translation>
    </message>
    <message>
        <source>Total # :</source>
        <translation>Anzahl:</translation>
    </message>
    <message>
        <source>SMS te&amp;xt</source>
        <translation>SMS-Te&amp;xt</translation>
    </message>
    <message>
        <source>SMS the text would take if it were sent whole; it goes out as one SMS, cut where the characters left run out</source>
        <translation>SMS, die der Text ungekürzt bräuchte; er geht als eine SMS hinaus, gekürzt, wo die verbleibenden Zeichen enden</translation>
    </message>
    <message>
        <source>The text holds characters that plain SMS cannot carry: tick &quot;Unicode text for local language&quot; or the recipients may see garbled characters</source>
        <translation>Der Text enthält Zeichen, die eine normale SMS nicht übertragen kann: „Unicode-Text für Landessprache“ ankreuzen, sonst sehen die Empfänger womöglich verstümmelte Zeichen</translation>
    </message>
    <message>
        <source>Unicode text for local language </source>
        <translation>Unicode-Text für Landessprache </translation>
    </message>
    <message>
        <source>Your &amp;country code</source>
        <translation>Ihre &amp;Landesvorwahl</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Check duplicate phones</source>
        <translation>Doppelte Rufnummern prüfen</translation>
    </message>
    <message>
        <source>Import from excel</source>
        <translation>Aus Excel importieren</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>On Top Most</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Lo&amp;g</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>Not Login</source>
        <translation>Nicht angemeldet</translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation>&amp;Einrichtung</translation>
    </message>
    <message>
        <source>&amp;Setup and Login</source>
        <translation>&amp;Einrichten und anmelden</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Protokoll</translation>
    </message>
    <message>
        <source>&amp;Check local log file</source>
        <translation>&amp;Lokales Sendeprotokoll anzeigen</translation>
    </message>
    <message>
        <source>&amp;Check delivered log on web</source>
        <translation>&amp;Zustellprotokoll im Web anzeigen</translation>
    </message>
    <message>
        <source>&amp;Do-not-send list...</source>
        <translation>&amp;Sperrliste...</translation>
    </message>
    <message>
        <source>&amp;mApps</source>
        <translation>&amp;mApps</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Tarnwick</source>
        <translation>Ü&amp;ber Tarnwick</translation>
    </message>
    <message>
        <source>Select your &amp;country</source>
        <translation>Wählen Sie Ihr &amp;Land</translation>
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
Ein Desktop-Programm für ein Web-SMS-Gateway.<byte value="xd"/>
<byte value="xd"/>
Lizenz: MIT (siehe %3).<byte value="xd"/>
<byte value="xd"/>
Bibliotheken, jede unter ihrer eigenen Lizenz:<byte value="xd"/>
Qt %2 (LGPL-3)<byte value="xd"/>
libcurl (curl-Lizenz)<byte value="xd"/>
libzip (BSD-3-Clause)<byte value="xd"/>
libphonenumber (Apache-2.0) mit protobuf (BSD-3-Clause)<byte value="xd"/>
SQLite (gemeinfrei)</translation>
    </message>
    <message>
        <source>the file LICENSE</source>
        <translation>die Datei LICENSE</translation>
    </message>
    <message>
        <source>About Tarnwick</source>
        <translation>Über Tarnwick</translation>
    </message>
    <message>
        <source>Login account : </source>
        <translation>Angemeldetes Konto: </translation>
    </message>
    <message>
        <source>The delivered log cannot be shown: no private temporary file could be written for the browser in %1.</source>
        <translation>Das Zustellprotokoll kann nicht angezeigt werden: In %1 konnte keine private temporäre Datei für den Browser geschrieben werden.</translation>
    </message>
    <message>
        <source>The page cannot be shown: no web browser was found.<byte value="xd"/>
Install one (for example Firefox ESR or Chromium), or name one in the BROWSER environment variable.</source>
        <translation>Die Seite kann nicht angezeigt werden: Es wurde kein Webbrowser gefunden.<byte value="xd"/>
Installieren Sie einen (zum Beispiel Firefox ESR oder Chromium) oder nennen Sie einen in der Umgebungsvariablen BROWSER.</translation>
    </message>
    <message>
        <source>tarnwick: %1 could not be saved (%2); %3</source>
        <translation>tarnwick: %1 konnte nicht gespeichert werden (%2); %3</translation>
    </message>
    <message>
        <source>its old copy was kept</source>
        <translation>die alte Fassung wurde behalten</translation>
    </message>
    <message>
        <source>it was not created</source>
        <translation>die Datei wurde nicht angelegt</translation>
    </message>
    <message>
        <source>Some of what this session keeps could not be saved:</source>
        <translation>Einiges von dem, was diese Sitzung aufbewahrt, konnte nicht gespeichert werden:</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Free some space or fix the folder, then Retry; Close anyway loses what was not saved.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Schaffen Sie Platz oder beheben Sie das Problem mit dem Ordner und wählen Sie dann Wiederholen; „Trotzdem schließen“ verwirft, was nicht gespeichert wurde.</translation>
    </message>
    <message>
        <source>There is no sent log yet: it is started by the first send.</source>
        <translation>Es gibt noch kein Sendeprotokoll: Es wird mit dem ersten Versand angelegt.</translation>
    </message>
    <message>
        <source>The sent log cannot be shown: no text editor was found.<byte value="xd"/>
Install one (for example Mousepad, gedit or Kate). The sent log is the file %1.</source>
        <translation>Das Sendeprotokoll kann nicht angezeigt werden: Es wurde kein Texteditor gefunden.<byte value="xd"/>
Installieren Sie einen (zum Beispiel Mousepad, gedit oder Kate). Das Sendeprotokoll ist die Datei %1.</translation>
    </message>
    <message>
        <source>Stop personalising</source>
        <translation>Personalisierung beenden</translation>
    </message>
    <message>
        <source>Send rows with an empty value too</source>
        <translation>Auch Zeilen mit leerem Wert senden</translation>
    </message>
    <message>
        <source>Rows whose placeholder cell is empty get the text with that value left empty</source>
        <translation>Zeilen mit leerer Platzhalterzelle bekommen den Text mit leerem Wert</translation>
    </message>
    <message>
        <source>%1, sheet %2</source>
        <translation>%1, Blatt %2</translation>
    </message>
    <message>
        <source>an earlier send</source>
        <translation>einem früheren Versand</translation>
    </message>
    <message>
        <source>The text cannot be personalised: %1</source>
        <translation>Der Text kann nicht personalisiert werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>Personalised: each number gets its own text, from %1, %n row(s)</source>
        <translation>
            <numerusform>Personalisiert: Jede Rufnummer bekommt ihren eigenen Text, aus %1, %n Zeile</numerusform>
            <numerusform>Personalisiert: Jede Rufnummer bekommt ihren eigenen Text, aus %1, %n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>; the longest (%1 characters) goes to %2</source>
        <translation>; der längste (%1 Zeichen) geht an %2</translation>
    </message>
    <message>
        <source>%1 of %2 numbers of this send may have been delivered already: no readable answer came for them. Check the delivered log first. Put them back in the number box to send them again?</source>
        <translation>%1 von %2 Rufnummern dieses Versands wurden womöglich schon zugestellt: Für sie kam keine lesbare Antwort. Prüfen Sie zuerst das Zustellprotokoll. Sollen sie wieder ins Nummernfeld, um sie erneut zu senden?</translation>
    </message>
    <message>
        <source>Batches sent</source>
        <translation>Gesendete Pakete</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Stop sending after the batch on its way</source>
        <translation>Versand nach dem laufenden Paket anhalten</translation>
    </message>
    <message>
        <source>No row gets a text, so nothing is sent.</source>
        <translation>Keine Zeile bekommt einen Text, daher wird nichts gesendet.</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n row(s)</source>
        <translation>
            <numerusform>%1, %n Zeile</numerusform>
            <numerusform>%1, %n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>No Top Most</source>
        <translation>Nicht im Vordergrund</translation>
    </message>
    <message>
        <source>&amp;Sends...</source>
        <translation>&amp;Versände...</translation>
    </message>
    <message>
        <source>Account shared with &amp;other senders</source>
        <translation>Konto mit &amp;anderen Absendern geteilt</translation>
    </message>
    <message>
        <source>noted by the user</source>
        <translation>vom Benutzer vermerkt</translation>
    </message>
    <message>
        <source>The note could not be kept: </source>
        <translation>Der Vermerk konnte nicht gespeichert werden: </translation>
    </message>
</context>
<context>
    <name>tarnwick::SendsWindow</name>
    <message>
        <source>green, plain</source>
        <translation>grün, einfarbig</translation>
    </message>
    <message>
        <source>red, diagonal lines</source>
        <translation>rot, schräge Linien</translation>
    </message>
    <message>
        <source>amber, dotted</source>
        <translation>bernsteinfarben, gepunktet</translation>
    </message>
    <message>
        <source>grey, striped</source>
        <translation>grau, gestreift</translation>
    </message>
    <message>
        <source>blue, crossed</source>
        <translation>blau, kreuzschraffiert</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>angenommen</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>may have been delivered</source>
        <translation>womöglich zugestellt</translation>
    </message>
    <message>
        <source>not sent yet</source>
        <translation>noch nicht gesendet</translation>
    </message>
    <message>
        <source>left out (do-not-send list)</source>
        <translation>ausgelassen (Sperrliste)</translation>
    </message>
    <message>
        <source>Sends</source>
        <translation>Versände</translation>
    </message>
    <message>
        <source>&amp;Sends in the journal, newest first:</source>
        <translation>&amp;Versände im Journal, neueste zuerst:</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Gestartet</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Numbers by outcome</source>
        <translation>Rufnummern nach Ergebnis</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Each send with its start, account, text, numbers by outcome and state</source>
        <translation>Jeder Versand mit Start, Konto, Text, Rufnummern nach Ergebnis und Status</translation>
    </message>
    <message>
        <source>In the bar: %1</source>
        <translation>Im Balken: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>N&amp;umbers of the chosen send:</source>
        <translation>&amp;Rufnummern des gewählten Versands:</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Rufnummer</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Batch</source>
        <translation>Paket</translation>
    </message>
    <message>
        <source>Numbers of the chosen send</source>
        <translation>Rufnummern des gewählten Versands</translation>
    </message>
    <message>
        <source>&amp;Delivered</source>
        <translation>&amp;Zugestellt</translation>
    </message>
    <message>
        <source>Delivered: the numbers in doubt were delivered</source>
        <translation>Zugestellt: Die unklaren Rufnummern wurden zugestellt</translation>
    </message>
    <message>
        <source>The delivered log shows the numbers that may have been delivered: record them as accepted</source>
        <translation>Das Zustellprotokoll führt die womöglich zugestellten Rufnummern auf: Sie als angenommen vermerken</translation>
    </message>
    <message>
        <source>&amp;Not delivered</source>
        <translation>&amp;Nicht zugestellt</translation>
    </message>
    <message>
        <source>Not delivered: the numbers in doubt can be sent again</source>
        <translation>Nicht zugestellt: Die unklaren Rufnummern können erneut gesendet werden</translation>
    </message>
    <message>
        <source>The delivered log does not show them: they can be sent again (Resend, or tarnwick-cli send --resume)</source>
        <translation>Das Zustellprotokoll führt sie nicht auf: Sie können erneut gesendet werden („Erneut senden“ oder tarnwick-cli send --resume)</translation>
    </message>
    <message>
        <source>&amp;Let go</source>
        <translation>Ver&amp;werfen</translation>
    </message>
    <message>
        <source>Let go: send nothing more of this send</source>
        <translation>Verwerfen: Von diesem Versand nichts mehr senden</translation>
    </message>
    <message>
        <source>Nothing more of this send is to be sent: it is finished</source>
        <translation>Von diesem Versand wird nichts mehr gesendet: Er ist abgeschlossen</translation>
    </message>
    <message>
        <source>&amp;Resend...</source>
        <translation>&amp;Erneut senden...</translation>
    </message>
    <message>
        <source>Resend: put the numbers not sent back into the number box</source>
        <translation>Erneut senden: Die nicht gesendeten Rufnummern zurück ins Nummernfeld stellen</translation>
    </message>
    <message>
        <source>Puts the numbers not sent, with the send&apos;s text, back into the main window&apos;s number box; numbers that may have been delivered only when you answer Yes</source>
        <translation>Stellt die nicht gesendeten Rufnummern mit dem Text des Versands zurück ins Nummernfeld des Hauptfensters; womöglich zugestellte Rufnummern nur, wenn Sie mit Ja antworten</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV e&amp;xportieren...</translation>
    </message>
    <message>
        <source>Export the numbers and their outcomes as CSV</source>
        <translation>Die Rufnummern mit ihren Ergebnissen als CSV exportieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The send journal could not be read: %1</source>
        <translation>Das Sendejournal konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>finished</source>
        <translation>abgeschlossen</translation>
    </message>
    <message>
        <source>being sent by another Tarnwick</source>
        <translation>wird von einem anderen Tarnwick gesendet</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>nicht abgeschlossen</translation>
    </message>
    <message>
        <source>Send %1, started %2</source>
        <translation>Versand %1, gestartet am %2</translation>
    </message>
    <message>
        <source>No send yet: the journal lists every send once it begins.</source>
        <translation>Noch kein Versand: Das Journal führt jeden Versand auf, sobald er beginnt.</translation>
    </message>
    <message>
        <source>N&amp;umbers of send %1 (%2):</source>
        <translation>&amp;Rufnummern von Versand %1 (%2):</translation>
    </message>
    <message>
        <source>Batch %1</source>
        <translation>Paket %1</translation>
    </message>
    <message>
        <source>In no batch</source>
        <translation>In keinem Paket</translation>
    </message>
    <message>
        <source>Send %1 was not settled: %2</source>
        <translation>Versand %1 wurde nicht geklärt: %2</translation>
    </message>
    <message>
        <source>Send %1: the numbers that may have been delivered are recorded as delivered.</source>
        <translation>Versand %1: Die womöglich zugestellten Rufnummern sind als zugestellt vermerkt.</translation>
    </message>
    <message>
        <source>Send %1: the numbers that may have been delivered are recorded as not delivered; Resend puts them back into the number box.</source>
        <translation>Versand %1: Die womöglich zugestellten Rufnummern sind als nicht zugestellt vermerkt; „Erneut senden“ stellt sie zurück ins Nummernfeld.</translation>
    </message>
    <message>
        <source>Send %1 is finished: nothing more of it is sent.</source>
        <translation>Versand %1 ist abgeschlossen: Von ihm wird nichts mehr gesendet.</translation>
    </message>
    <message>
        <source>Nothing of send %1 was put back: its numbers may all have been delivered.</source>
        <translation>Von Versand %1 wurde nichts zurückgeholt: Seine Rufnummern wurden womöglich alle zugestellt.</translation>
    </message>
    <message>
        <source>The numbers of send %1 were not put back: %2</source>
        <translation>Die Rufnummern von Versand %1 wurden nicht zurückgeholt: %2</translation>
    </message>
    <message>
        <source>Nothing of send %1 was left to put back.</source>
        <translation>Von Versand %1 war nichts mehr zurückzuholen.</translation>
    </message>
    <message>
        <source>The numbers of send %1 not sent are back in the number box: press Send to send them.</source>
        <translation>Die nicht gesendeten Rufnummern von Versand %1 stehen wieder im Nummernfeld: Klicken Sie auf „Senden“, um sie zu senden.</translation>
    </message>
    <message>
        <source>Export the numbers of send %1</source>
        <translation>Rufnummern von Versand %1 exportieren</translation>
    </message>
    <message>
        <source>1 number</source>
        <translation>1 Rufnummer</translation>
    </message>
    <message>
        <source>%1 numbers</source>
        <translation>%1 Rufnummern</translation>
    </message>
    <message>
        <source>%1 of send %2 saved with their outcomes to %3</source>
        <translation>%1 von Versand %2 mit ihren Ergebnissen in %3 gespeichert</translation>
    </message>
</context>
<context>
    <name>tarnwick::ShutdownSignals</name>
    <message>
        <source>the session ends</source>
        <translation>die Sitzung endet</translation>
    </message>
</context>
<context>
    <name>tarnwick::address_Porting</name>
    <message>
        <source>Import mobile phone number from EXCEL</source>
        <translation>Mobilnummern aus EXCEL importieren</translation>
    </message>
    <message>
        <source>Selec File</source>
        <translation>Datei wählen</translation>
    </message>
    <message>
        <source>Load Sample</source>
        <translation>Beispiel laden</translation>
    </message>
    <message>
        <source>Start to import</source>
        <translation>Import starten</translation>
    </message>
    <message>
        <source>non-duplicate count</source>
        <translation>Anzahl ohne Dubletten</translation>
    </message>
    <message>
        <source>duplicate count</source>
        <translation>Anzahl Dubletten</translation>
    </message>
    <message>
        <source>Non duplicate mobile phones</source>
        <translation>Mobilnummern ohne Dubletten</translation>
    </message>
    <message>
        <source>Duplicate mobile phones</source>
        <translation>Doppelte Mobilnummern</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Take the other columns too, for personalised texts ({B}, {name})</source>
        <translation>Auch die anderen Spalten übernehmen, für personalisierte Texte ({B}, {name})</translation>
    </message>
    <message>
        <source>The first row holds the headings. After &quot;Replace&quot; the text is a template: {B} is the row&apos;s cell in column B, {name} the cell under the heading &quot;name&quot;.</source>
        <translation>Die erste Zeile enthält die Überschriften. Nach „Ersetzen“ ist der Text eine Vorlage: {B} ist die Zelle der Zeile in Spalte B, {name} die Zelle unter der Überschrift „name“.</translation>
    </message>
    <message>
        <source>&amp;Spreadsheet name</source>
        <translation>&amp;Tabellenblatt</translation>
    </message>
    <message>
        <source>Co&amp;lumn name</source>
        <translation>&amp;Spalte</translation>
    </message>
    <message>
        <source>&amp;From row #</source>
        <translation>&amp;Von Zeile</translation>
    </message>
    <message>
        <source>t&amp;o</source>
        <translation>&amp;bis</translation>
    </message>
    <message>
        <source>Workbook file</source>
        <translation>Arbeitsmappe</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Columns for personalised texts: %1</source>
        <translation>Spalten für personalisierte Texte: %1</translation>
    </message>
    <message>
        <source>The number box cannot change while a send goes on. Try again when it has finished.</source>
        <translation>Das Nummernfeld kann während eines Versands nicht geändert werden. Versuchen Sie es nach dem Versand erneut.</translation>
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
        <translation>&amp;E-Mail</translation>
    </message>
    <message>
        <source>&amp;Password</source>
        <translation>&amp;Passwort</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Register to get SMS to test</source>
        <translation>Registrieren und Test-SMS erhalten</translation>
    </message>
    <message>
        <source>You are logged in for this session, but the login will not be remembered: %1. Next time, log in again.</source>
        <translation>Sie sind für diese Sitzung angemeldet, aber die Anmeldung wird nicht gespeichert: %1. Melden Sie sich beim nächsten Mal erneut an.</translation>
    </message>
    <message>
        <source>Login in progress,please wait ...</source>
        <translation>Anmeldung läuft, bitte warten ...</translation>
    </message>
    <message>
        <source>Email OR Password can not be emprty</source>
        <translation>E-Mail und Passwort dürfen nicht leer sein</translation>
    </message>
    <message>
        <source>Login in progress, please wait ...</source>
        <translation>Anmeldung läuft, bitte warten ...</translation>
    </message>
    <message>
        <source>the transfer failed</source>
        <translation>die Übertragung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Email OR Password error !!</source>
        <translation>E-Mail oder Passwort falsch!</translation>
    </message>
    <message>
        <source>no web browser was found to show the registration page</source>
        <translation>es wurde kein Webbrowser gefunden, um die Registrierungsseite anzuzeigen</translation>
    </message>
    <message>
        <source>the service&apos;s reply could not be read</source>
        <translation>die Antwort des Dienstes konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source> login</source>
        <translation> Anmeldung</translation>
    </message>
    <message>
        <source>Socket login error !! </source>
        <translation>Fehler bei der Anmeldung über das Netzwerk! </translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Grund: %1</translation>
    </message>
</context>
</TS>
