<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Quentaro95</name>
    <message>
        <source>Quentaro kann die grafische Oberfläche nicht öffnen. Bitte prüfen, ob DISPLAY (oder WAYLAND_DISPLAY) auf eine laufende Sitzung zeigt, und Quentaro dann neu starten.</source>
        <translation>Quentaro cannot open the graphical interface. Please check that DISPLAY (or WAYLAND_DISPLAY) points to a running session, and then start Quentaro again.</translation>
    </message>
    <message>
        <source>Quentaro kann nicht weiterlaufen:</source>
        <translation>Quentaro cannot go on:</translation>
    </message>
</context>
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
    <message>
        <source>Kontowerte %1</source>
        <translation>Account Values %1</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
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
    <message>
        <source>&amp;Verlauf</source>
        <translation>T&amp;rend</translation>
    </message>
    <message>
        <source>Datentarif und &amp;Warnungen</source>
        <translation>Data Plan and &amp;Warnings</translation>
    </message>
    <message>
        <source>Die Einstellungen gelten bis zum Programmende; die Einstellungsdatei %1 kann nicht gelesen werden und wird darum nicht geschrieben.</source>
        <translation>The settings hold until the program ends; the settings file %1 cannot be read and is therefore not written.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei %1 kann nicht geschrieben werden; die Einstellungen gelten nur bis zum Programmende.</source>
        <translation>The settings file %1 cannot be written; the settings hold only until the program ends.</translation>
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
    <name>quentaro::ui::ZetDatentarif</name>
    <message>
        <source>Quentaro-Datentarif und Warnungen</source>
        <translation>Quentaro Data Plan and Warnings</translation>
    </message>
    <message>
        <source>gesendet und empfangen</source>
        <translation>sent and received</translation>
    </message>
    <message>
        <source>nur empfangen</source>
        <translation>received only</translation>
    </message>
    <message>
        <source>1 kB = 1000 Byte</source>
        <translation>1 kB = 1000 bytes</translation>
    </message>
    <message>
        <source>1 kB = 1024 Byte</source>
        <translation>1 kB = 1024 bytes</translation>
    </message>
    <message>
        <source>Erreicht die Ausgabe das Budget oder das Volumen den Inklusivtarif, warnt Quentaro 60 Sekunden lang und trennt dann die Verbindung, wenn sie nicht gehalten wird.</source>
        <translation>When the spending reaches the budget or the volume reaches the included volume, Quentaro warns for 60 seconds and then disconnects unless the connection is kept.</translation>
    </message>
    <message>
        <source>Ein Preis je Block braucht die Größe des Blocks</source>
        <translation>A price per block needs the size of the block</translation>
    </message>
    <message>
        <source>Abrechnung</source>
        <translation>Billing</translation>
    </message>
    <message>
        <source>&amp;Stichtag (Tag des Monats, 1-31)</source>
        <translation>Billing &amp;day (day of the month, 1-31)</translation>
    </message>
    <message>
        <source>Datentarif</source>
        <translation>Data Plan</translation>
    </message>
    <message>
        <source>&amp;Inklusive MB (0 = kein Datentarif)</source>
        <translation>&amp;Included MB (0 = no data plan)</translation>
    </message>
    <message>
        <source>Der Anbieter &amp;zählt</source>
        <translation>The provider &amp;counts</translation>
    </message>
    <message>
        <source>&amp;Einheit</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>Danach Blöc&amp;ke zu MB (0 = keine)</source>
        <translation>Then &amp;blocks of MB (0 = none)</translation>
    </message>
    <message>
        <source>&amp;Preis je Block (0 = gedrosselt)</source>
        <translation>&amp;Price per block (0 = throttled)</translation>
    </message>
    <message>
        <source>Warnungen</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Warnen bei % des &amp;Budgets</source>
        <translation>Warn at % of the bud&amp;get</translation>
    </message>
    <message>
        <source>Am Limit nach 60 s Warnung &amp;trennen</source>
        <translation>Disconnec&amp;t at the limit after a 60 s warning</translation>
    </message>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>quentaro::ui::ZetErstStart</name>
    <message>
        <source>Quentaro – erster Start</source>
        <translation>Quentaro – First Start</translation>
    </message>
    <message>
        <source>Tarif-Scri&amp;pt %1 des Landes</source>
        <translation>Tariff &amp;script %1 of the country</translation>
    </message>
    <message>
        <source>Tarif-Scri&amp;pt %1 (nicht im Datenverzeichnis)</source>
        <translation>Tariff &amp;script %1 (not in the data folder)</translation>
    </message>
    <message>
        <source>nichts – Sitzungen von Hand starten</source>
        <translation>nothing – start sessions by hand</translation>
    </message>
    <message>
        <source>serieller Port COM%1</source>
        <translation>serial port COM%1</translation>
    </message>
    <message>
        <source>getaktete Verbindung (NetworkManager)</source>
        <translation>metered connection (NetworkManager)</translation>
    </message>
    <message>
        <source>Netzwerk %1</source>
        <translation>network %1</translation>
    </message>
    <message>
        <source>Mit diesen Gebühren zeigt Quentaro vor der ersten Sitzung %1 als Ausgaben des Monats: die Monatsgebühren für Telefon (%2) und Online-Dienst (%3). Wer keine Grundgebühr zahlt, setzt sie auf %4.</source>
        <translation>With these fees Quentaro shows %1 as the month’s spending before the first session: the monthly fees for the phone (%2) and the online service (%3). If you pay no basic fee, set it to %4.</translation>
    </message>
    <message>
        <source>Willkommen bei Quentaro. Diese Angaben kann Quentaro nicht erraten; alles lässt sich später im Popup-Menü ändern. „Überspringen“ startet mit den Grundwerten.</source>
        <translation>Welcome to Quentaro. Quentaro cannot guess these details; you can change everything later in the popup menu. “Skip” starts with the defaults.</translation>
    </message>
    <message>
        <source>Tarif</source>
        <translation>Tariff</translation>
    </message>
    <message>
        <source>&amp;eingebaute deutsche Tarif-Tabelle</source>
        <translation>built-in &amp;German tariff table</translation>
    </message>
    <message>
        <source>Gebühren und Budget</source>
        <translation>Fees and Budget</translation>
    </message>
    <message>
        <source>&amp;Telefon Monatsgebühr</source>
        <translation>&amp;Phone monthly fee</translation>
    </message>
    <message>
        <source>Monats-&amp;Budget</source>
        <translation>Monthly &amp;budget</translation>
    </message>
    <message>
        <source>&amp;Online Monatsgebühr</source>
        <translation>&amp;Online monthly fee</translation>
    </message>
    <message>
        <source>&amp;Stundensatz</source>
        <translation>&amp;Hourly rate</translation>
    </message>
    <message>
        <source>&amp;Freistunden</source>
        <translation>&amp;Free hours</translation>
    </message>
    <message>
        <source>Verbindung</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Beo&amp;bachten</source>
        <translation>&amp;Watch</translation>
    </message>
    <message>
        <source>Datentarif</source>
        <translation>Data Plan</translation>
    </message>
    <message>
        <source>&amp;Inklusive MB (0 = keiner)</source>
        <translation>&amp;Included MB (0 = none)</translation>
    </message>
    <message>
        <source>Stichta&amp;g</source>
        <translation>Billing &amp;day</translation>
    </message>
    <message>
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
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
<context>
    <name>quentaro::ui::ZetVerlauf</name>
    <message>
        <source>Quentaro-Verlauf</source>
        <translation>Quentaro Trend</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Als &amp;PNG speichern</source>
        <translation>Save as P&amp;NG</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Verlauf des Abrechnungszeitraums</source>
        <translation>Chart of the billing period</translation>
    </message>
    <message>
        <source>Druck des Verlaufs fehlgeschlagen</source>
        <translation>Printing the chart failed</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht angelegt werden.</source>
        <translation>The file %1 cannot be created.</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht angesprochen werden.</source>
        <translation>The printer cannot be reached.</translation>
    </message>
    <message>
        <source>Der Drucker meldet einen Fehler.</source>
        <translation>The printer reports an error.</translation>
    </message>
    <message>
        <source>Druck des Verlaufs abgeschlossen</source>
        <translation>Printing the chart finished</translation>
    </message>
    <message>
        <source>Kein Drucker eingerichtet, der Druck steht in der Datei %1</source>
        <translation>No printer is set up; the printout is in the file %1</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geschrieben werden.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Verlauf als PNG speichern</source>
        <translation>Save the chart as PNG</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
</context>
</TS>
