<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>quentaro::ui::DesktopLimitActions</name>
    <message>
        <source>Verbindung halten</source>
        <translation>Keep Connection</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::HelpService</name>
    <message>
        <source>quentaro_hilfe.html</source>
        <comment>file name of the help document in this language</comment>
        <translation>quentaro_help.html</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Quentaro 95&lt;/h1&gt;&lt;p&gt;Die Hilfe ist in diesem Programm nicht enthalten.&lt;/p&gt;</source>
        <translation>&lt;h1&gt;Quentaro 95&lt;/h1&gt;&lt;p&gt;The help is not included in this program.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Quentaro 95 – Hilfe</source>
        <translation>Quentaro 95 – Help</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::QtLinePrinter</name>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden.</source>
        <translation>The file %1 cannot be created.</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht angesprochen werden.</source>
        <translation>The printer cannot be reached.</translation>
    </message>
    <message>
        <source>Der Drucker hat keine neue Seite angenommen.</source>
        <translation>The printer did not accept a new page.</translation>
    </message>
    <message>
        <source>Der Druck konnte nicht abgeschlossen werden.</source>
        <translation>The printout could not be finished.</translation>
    </message>
    <message>
        <source>Der Drucker meldet einen Fehler.</source>
        <translation>The printer reports an error.</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZETEnde</name>
    <message>
        <source>Die angezeigten Kosten werden den Kosten des laufenden Monats zugeschlagen, eine Kostenkorrektur ist hier möglich.</source>
        <translation>The costs shown are added to the costs of the current month; you can correct them here.</translation>
    </message>
    <message>
        <source>Sitzungskosten</source>
        <translation>Session Costs</translation>
    </message>
    <message>
        <source>ZET-Kosten</source>
        <translation>ZET costs</translation>
    </message>
    <message>
        <source>Telefon-Kosten</source>
        <translation>Phone costs</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quentaro Sitzungsende</source>
        <translation>Quentaro Session End</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZETStand</name>
    <message>
        <source>Kontowerte</source>
        <translation>Account Values</translation>
    </message>
    <message>
        <source>Laufender Monat</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>Aktuelle Sitzung</source>
        <translation>Current session</translation>
    </message>
    <message>
        <source>Letztes Online</source>
        <translation>Last online</translation>
    </message>
    <message>
        <source>Monats-Budget</source>
        <translation>Monthly budget</translation>
    </message>
    <message>
        <source>Aktuelle Einstellungen</source>
        <translation>Current Settings</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Quentaro-Kontostand</source>
        <translation>Quentaro Account Status</translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Budget</source>
        <translation>Budget</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZETTarife</name>
    <message>
        <source>Telefon-Tarif</source>
        <translation>Phone tariff</translation>
    </message>
    <message>
        <source>Kosten</source>
        <translation>Costs</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Werktag</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Sa/So</source>
        <translation>Sat/Sun</translation>
    </message>
    <message>
        <source>Feiertag</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Spezial</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Werte</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>einschl. Online</source>
        <translation>incl. online</translation>
    </message>
    <message>
        <source>Minute(n)</source>
        <translation>minute(s)</translation>
    </message>
    <message>
        <source>Tarifdaten</source>
        <translation>Tariff Data</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Quentaro-Tarife und Kosten</source>
        <translation>Quentaro Tariffs and Costs</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Tarifzone</source>
        <translation>Tariff zone</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZETUhr</name>
    <message>
        <source>Verbindung halten</source>
        <translation>Keep Connection</translation>
    </message>
    <message>
        <source>Quentaro trennt die Verbindung in %1 s</source>
        <translation>Quentaro disconnects in %1 s</translation>
    </message>
    <message>
        <source>&amp;Quentarostand</source>
        <translation>&amp;Quentaro Account</translation>
    </message>
    <message>
        <source>&amp;Logfile anzeigen</source>
        <translation>Show &amp;Log</translation>
    </message>
    <message>
        <source>&amp;Jahresübersicht</source>
        <translation>&amp;Year Overview</translation>
    </message>
    <message>
        <source>&amp;Download-Kosten</source>
        <translation>&amp;Download Costs</translation>
    </message>
    <message>
        <source>&amp;Update der Tarife</source>
        <translation>&amp;Update Fees</translation>
    </message>
    <message>
        <source>&amp;Start der Zeitzählung</source>
        <translation>&amp;Start of Timing</translation>
    </message>
    <message>
        <source>&amp;Form immer oben</source>
        <translation>Always on &amp;Top</translation>
    </message>
    <message>
        <source>Si&amp;multan-Ende</source>
        <translation>Si&amp;multaneous End</translation>
    </message>
    <message>
        <source>&amp;Hilfe Inhalt</source>
        <translation>&amp;Help Contents</translation>
    </message>
    <message>
        <source>&amp;Tarife und Kosten</source>
        <translation>Tariffs and &amp;Costs</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;ENDE</source>
        <translation>&amp;EXIT</translation>
    </message>
    <message>
        <source>AUS</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Leertaste: Zeitzählung starten oder beenden; Eingabe oder Menütaste: Funktionen</source>
        <translation>Space: start or stop the timing; Enter or Menu key: functions</translation>
    </message>
    <message>
        <source>Tarifzone</source>
        <translation>Tariff zone</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetAbout</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetJahr</name>
    <message>
        <source>Monatsummen ZET &amp; Telecom</source>
        <translation>Monthly Totals ZET &amp;&amp; Telecom</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Quentaro-Jahresübersicht</source>
        <translation>Quentaro Year Overview</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetLog</name>
    <message>
        <source>Kein Drucker eingerichtet, der Druck steht in der Datei %1</source>
        <translation>No printer is set up; the printout is in the file %1</translation>
    </message>
    <message>
        <source>Summen</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Logfile</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>Von Datum</source>
        <translation>From date</translation>
    </message>
    <message>
        <source>Bis Datum</source>
        <translation>To date</translation>
    </message>
    <message>
        <source>Logfile neu einlesen</source>
        <translation>Read the log file again</translation>
    </message>
    <message>
        <source>Quentaro.LOG drucken</source>
        <translation>Print Quentaro.LOG</translation>
    </message>
    <message>
        <source>Druck Quentaro.LOG fehlgeschlagen</source>
        <translation>Printing Quentaro.LOG failed</translation>
    </message>
    <message>
        <source>Druck Quentaro.LOG abgeschlossen</source>
        <translation>Printing Quentaro.LOG finished</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetQuant</name>
    <message>
        <source>Ausgangsdaten</source>
        <translation>Input Data</translation>
    </message>
    <message>
        <source>Filegröße (Byte)</source>
        <translation>File size (bytes)</translation>
    </message>
    <message>
        <source>Start der Übertragung (hh:mm)</source>
        <translation>Start of transfer (hh:mm)</translation>
    </message>
    <message>
        <source>Übertragungsrate (Byte/Sek.)</source>
        <translation>Transfer rate (bytes/s)</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>Werktag</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Sa/So</source>
        <translation>Sat/Sun</translation>
    </message>
    <message>
        <source>Feiertag</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>Spezial</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>Ergebnisse</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Downlinekosten</source>
        <translation>Download costs</translation>
    </message>
    <message>
        <source>Berechnung</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Quentaro Voraussichtliche Downloadkosten</source>
        <translation>Quentaro Expected Download Costs</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetStart</name>
    <message>
        <source>Start-Mode</source>
        <translation>Start Mode</translation>
    </message>
    <message>
        <source>Manuell</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>AutoAktiv</source>
        <translation>AutoActive</translation>
    </message>
    <message>
        <source>AutoPassiv</source>
        <translation>AutoPassive</translation>
    </message>
    <message>
        <source>COM-Port</source>
        <translation>COM Port</translation>
    </message>
    <message>
        <source>Verzögerung</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Telefon (Sek)</source>
        <translation>Phone (s)</translation>
    </message>
    <message>
        <source>ZET (Sek)</source>
        <translation>ZET (s)</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quentaro-Start der Zeitmessung</source>
        <translation>Quentaro Start of Timing</translation>
    </message>
    <message>
        <source>%1 (Sek)</source>
        <translation>%1 (s)</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetUPD</name>
    <message>
        <source>Gebühren</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>Telefon Monatsgebühr</source>
        <translation>Phone monthly fee</translation>
    </message>
    <message>
        <source>Telefon Kosten/Takt</source>
        <translation>Phone cost/unit</translation>
    </message>
    <message>
        <source>ZET Monatsgebühr</source>
        <translation>ZET monthly fee</translation>
    </message>
    <message>
        <source>ZET Stundensatz</source>
        <translation>ZET hourly rate</translation>
    </message>
    <message>
        <source>ZET Freistunden</source>
        <translation>ZET free hours</translation>
    </message>
    <message>
        <source>Monats-Budget</source>
        <translation>Monthly budget</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quentaro-Update der Tarife</source>
        <translation>Quentaro Update of Fees</translation>
    </message>
</context>
</TS>
