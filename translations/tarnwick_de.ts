<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>main</name>
    <message>
        <source>Sends one SMS text to a list of mobile numbers through a web SMS gateway.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for the options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unexpected argument: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarnwick::Form1</name>
    <message>
        <source>Numbers history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Texts history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the numbers history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the texts history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Credit left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnwick V1.0 - Sending SMS from EXCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mobile number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total # :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMS text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unicode text for local language </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your country code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check duplicate phones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import from excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Top Most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Setup and Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check local log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check delivered log on web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;mApps</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select your country</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The delivered log cannot be shown: no private temporary file could be written for the browser in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page cannot be shown: no web browser was found.<byte value="xd"/>
Install one (for example Firefox ESR or Chromium), or name one in the BROWSER environment variable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no sent log yet: it is started by the first send.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sent log cannot be shown: no text editor was found.<byte value="xd"/>
Install one (for example Mousepad, gedit or Kate). The sent log is the file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Top Most</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batches sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop sending after the batch on its way</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarnwick::address_Porting</name>
    <message>
        <source>Import mobile phone number from EXCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selec File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non-duplicate count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplicate count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Non duplicate mobile phones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate mobile phones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Append</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spreadsheet name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From row #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Workbook file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tarnwick::logon</name>
    <message>
        <source>Tarnwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register to get SMS to test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login in progress,please wait ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email OR Password can not be emprty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login in progress, please wait ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the transfer failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email OR Password error !!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no web browser was found to show the registration page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your country code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the service&apos;s reply could not be read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login account : </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Socket login error !! </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
