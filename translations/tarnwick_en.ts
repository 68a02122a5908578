<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DoNotSend</name>
    <message numerus="yes">
        <source>%n number(s) are on the do-not-send list and are left out</source>
        <translation>
            <numerusform>%n number is on the do-not-send list and is left out</numerusform>
            <numerusform>%n numbers are on the do-not-send list and are left out</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MergeRows</name>
    <message numerus="yes">
        <source>%n row(s) with an empty placeholder value: </source>
        <translation>
            <numerusform>%n row with an empty placeholder value: </numerusform>
            <numerusform>%n rows with an empty placeholder value: </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhoneImport</name>
    <message numerus="yes">
        <source>%n row(s) skipped, not numbers: </source>
        <translation>
            <numerusform>%n row skipped, not a number: </numerusform>
            <numerusform>%n rows skipped, not numbers: </numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendChecks</name>
    <message numerus="yes">
        <source>%n entries do not look like phone numbers: </source>
        <translation>
            <numerusform>%n entry does not look like a phone number: </numerusform>
            <numerusform>%n entries do not look like phone numbers: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of the texts need(s) Unicode (the first: to %1): %2 or the recipients may see garbled characters</source>
        <translation>
            <numerusform>%n of the texts needs Unicode (the first: to %1): %2 or the recipients may see garbled characters</numerusform>
            <numerusform>%n of the texts need Unicode (the first: to %1): %2 or the recipients may see garbled characters</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Personalised texts: %n distinct text(s)</source>
        <translation>
            <numerusform>Personalised texts: %n distinct text</numerusform>
            <numerusform>Personalised texts: %n distinct texts</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> for %n number(s)</source>
        <translation>
            <numerusform> for %n number</numerusform>
            <numerusform> for %n numbers</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SendJournal</name>
    <message numerus="yes">
        <source>; %n unfinished send(s) were carried over (numbers not sent: %1; numbers that may have been delivered: %2)</source>
        <translation>
            <numerusform>; %n unfinished send was carried over (numbers not sent: %1; numbers that may have been delivered: %2)</numerusform>
            <numerusform>; %n unfinished sends were carried over (numbers not sent: %1; numbers that may have been delivered: %2)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TarnwickCli</name>
    <message numerus="yes">
        <source>%n duplicate phone(s) removed: %1</source>
        <translation>
            <numerusform>%n duplicate phone removed: %1</numerusform>
            <numerusform>%n duplicate phones removed: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) left out, not numbers: </source>
        <translation>
            <numerusform>%n row left out, not a number: </numerusform>
            <numerusform>%n rows left out, not numbers: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n repeat(s) removed: </source>
        <translation>
            <numerusform>%n repeat removed: </numerusform>
            <numerusform>%n repeats removed: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of the do-not-send list hold no phone number and are ignored: %1</source>
        <translation>
            <numerusform>%n line of the do-not-send list holds no phone number and is ignored: %1</numerusform>
            <numerusform>%n lines of the do-not-send list hold no phone number and are ignored: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Added %n number(s) to the do-not-send list</source>
        <translation>
            <numerusform>Added %n number to the do-not-send list</numerusform>
            <numerusform>Added %n numbers to the do-not-send list</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were on it already</source>
        <translation>
            <numerusform>; %n was on it already</numerusform>
            <numerusform>; %n were on it already</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Removed %n number(s) from the do-not-send list</source>
        <translation>
            <numerusform>Removed %n number from the do-not-send list</numerusform>
            <numerusform>Removed %n numbers from the do-not-send list</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>; %n were not on it</source>
        <translation>
            <numerusform>; %n was not on it</numerusform>
            <numerusform>; %n were not on it</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, sheet %2, %n row(s)</source>
        <translation>
            <numerusform>%1, sheet %2, %n row</numerusform>
            <numerusform>%1, sheet %2, %n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>tarnwick-cli: %n number(s) of send %1 may have been delivered (no readable answer came for them); they are left out: check the delivered log, then add --resend-unknown to send them again</source>
        <translation>
            <numerusform>tarnwick-cli: %n number of send %1 may have been delivered (no readable answer came for it); it is left out: check the delivered log, then add --resend-unknown to send it again</numerusform>
            <numerusform>tarnwick-cli: %n numbers of send %1 may have been delivered (no readable answer came for them); they are left out: check the delivered log, then add --resend-unknown to send them again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Dry run: %n phone number(s), </source>
        <translation>
            <numerusform>Dry run: %n phone number, </numerusform>
            <numerusform>Dry run: %n phone numbers, </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n request(s), country %1; nothing is sent</source>
        <translation>
            <numerusform>%n request, country %1; nothing is sent</numerusform>
            <numerusform>%n requests, country %1; nothing is sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Batch %1 (%n number(s)): %2</source>
        <translation>
            <numerusform>Batch %1 (%n number): %2</numerusform>
            <numerusform>Batch %1 (%n numbers): %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Total: %n phone number(s)</source>
        <translation>
            <numerusform>Total: %n phone number</numerusform>
            <numerusform>Total: %n phone numbers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>progress: %1/%2 batches, %n number(s) accepted, %3 s</source>
        <translation>
            <numerusform>progress: %1/%2 batches, %n number accepted, %3 s</numerusform>
            <numerusform>progress: %1/%2 batches, %n numbers accepted, %3 s</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::BulkSend</name>
    <message numerus="yes">
        <source> The sent log got the entries of %n send(s) the program stopped during: </source>
        <translation>
            <numerusform> The sent log got the entry of %n send the program stopped during: </numerusform>
            <numerusform> The sent log got the entries of %n sends the program stopped during: </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n phone number(s) the service accepted</source>
        <translation>
            <numerusform>%n phone number the service accepted</numerusform>
            <numerusform>%n phone numbers the service accepted</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::DoNotSendWindow</name>
    <message numerus="yes">
        <source>; %n line(s) of the file hold no number and are ignored</source>
        <translation>
            <numerusform>; %n line of the file holds no number and is ignored</numerusform>
            <numerusform>; %n lines of the file hold no number and are ignored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n number(s)</source>
        <translation>
            <numerusform>%n number</numerusform>
            <numerusform>%n numbers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n number(s) added; </source>
        <translation>
            <numerusform>%n number added; </numerusform>
            <numerusform>%n numbers added; </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n were on the list already.</source>
        <translation>
            <numerusform>%n was on the list already.</numerusform>
            <numerusform>%n were on the list already.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tarnwick::Form1</name>
    <message numerus="yes">
        <source>Personalised: each number gets its own text, from %1, %n row(s)</source>
        <translation>
            <numerusform>Personalised: each number gets its own text, from %1, %n row</numerusform>
            <numerusform>Personalised: each number gets its own text, from %1, %n rows</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n row(s)</source>
        <translation>
            <numerusform>%1, %n row</numerusform>
            <numerusform>%1, %n rows</numerusform>
        </translation>
    </message>
</context>
</TS>
