<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>CliArguments</name>
    <message>
        <source>%1 »%2« ist kein Zeitpunkt der Form JJJJ-MM-TT HH:MM:SS oder %3 HH:MM:SS, auch nicht mit Abstand zu UTC (+02:00, Z).</source>
        <translation>%1 &quot;%2&quot; is not a moment of the form YYYY-MM-DD HH:MM:SS or %3 HH:MM:SS, nor one with an offset from UTC (+02:00, Z).</translation>
    </message>
    <message>
        <source>%1 »%2« gibt es in der Ortszeit nicht: die Uhr springt an diesem Tag über diese Stunde. Bitte die Zeit mit Abstand zu UTC angeben, etwa %3.</source>
        <translation>%1 &quot;%2&quot; does not exist in local time: the clock skips this hour on that day. Please give the time with its offset from UTC, such as %3.</translation>
    </message>
    <message>
        <source>%1 »%2« ist kein Datum der Form JJJJ-MM-TT oder %3.</source>
        <translation>%1 &quot;%2&quot; is not a date of the form YYYY-MM-DD or %3.</translation>
    </message>
    <message>
        <source>Die Tagesart »%1« gibt es nicht (0 Werktag, -1 Sa/So, 2 Spezial, 3 Feiertag).</source>
        <translation>There is no day type &quot;%1&quot; (0 workday, -1 Sat/Sun, 2 special, 3 holiday).</translation>
    </message>
    <message>
        <source>%1 »%2« ist kein Betrag wie 2.95.</source>
        <translation>%1 &quot;%2&quot; is not an amount such as 2.95.</translation>
    </message>
    <message>
        <source>%1 »%2« ist keine ganze Zahl von %3 bis %4.</source>
        <translation>%1 &quot;%2&quot; is not a whole number from %3 to %4.</translation>
    </message>
    <message>
        <source>Werktag</source>
        <translation>workday</translation>
    </message>
    <message>
        <source>Sa/So</source>
        <translation>Sat/Sun</translation>
    </message>
    <message>
        <source>Spezial</source>
        <translation>special</translation>
    </message>
    <message>
        <source>Feiertag</source>
        <translation>holiday</translation>
    </message>
    <message>
        <source>Tagesart %1</source>
        <translation>day type %1</translation>
    </message>
</context>
<context>
    <name>CommandTable</name>
    <message>
        <source>Aufruf: quentaro BEFEHL [ARGUMENTE] [--json]

Antworten des Online-Kostenzählers Quentaro, ohne ein Fenster zu öffnen.

Befehle:
</source>
        <translation>Usage: quentaro COMMAND [ARGUMENTS] [--json]

Answers of the Quentaro online-cost meter, without opening a window.

Commands:
</translation>
    </message>
    <message>
        <source>Zeiten in Ortszeit als JJJJ-MM-TT HH:MM:SS (ein T darf für das Leerzeichen stehen); »price«
nimmt auch den Abstand zu UTC an (2026-10-25T01:58:00+02:00) und rechnet die wirkliche Dauer.
--json gibt ein JSON-Objekt aus, einen Fehler als JSON-Objekt auf der Fehlerausgabe;
die Hilfe (--help) ist immer Text.
»quentaro BEFEHL --help« zeigt die Optionen eines Befehls.
Exit-Status: 0 erledigt, 1 Eingabe abgelehnt, 2 Aufruf fehlerhaft.
</source>
        <translation>Times in local time as YYYY-MM-DD HH:MM:SS (a T may stand for the blank); &quot;price&quot; also
takes the offset from UTC (2026-10-25T01:58:00+02:00) and counts the real duration.
--json writes a JSON object, and an error as a JSON object on standard error;
the help (--help) is always text.
&quot;quentaro COMMAND --help&quot; shows the options of a command.
Exit status: 0 done, 1 input refused, 2 command line faulty.
</translation>
    </message>
    <message>
        <source>Aufruf: %1</source>
        <translation>Usage: %1</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>ein JSON-Objekt ausgeben</source>
        <translation>write a JSON object</translation>
    </message>
    <message>
        <source>diese Hilfe</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Unbekannter Befehl »%1«. »quentaro --help« nennt die Befehle.</source>
        <translation>Unknown command &quot;%1&quot;. &quot;quentaro --help&quot; lists the commands.</translation>
    </message>
    <message>
        <source>Der Option »--%1« fehlt ihr Wert (%2).</source>
        <translation>The option &quot;--%1&quot; lacks its value (%2).</translation>
    </message>
    <message>
        <source>Der Aufruf ist fehlerhaft (%1).</source>
        <translation>The command line is faulty (%1).</translation>
    </message>
    <message>
        <source>Unbekannte Option »%1«.</source>
        <translation>Unknown option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Es fehlen Argumente.</source>
        <translation>Arguments are missing.</translation>
    </message>
    <message>
        <source>Zu viele Argumente.</source>
        <translation>Too many arguments.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>VERZEICHNIS</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Datenverzeichnis (Vorgabe: das von Quentaro 95)</source>
        <translation>data folder (default: the one of Quentaro 95)</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Einstellungsdatei (Vorgabe: Quentaro.INI im Datenverzeichnis)</source>
        <translation>settings file (default: Quentaro.INI in the data folder)</translation>
    </message>
    <message>
        <source>[--dir VERZEICHNIS]</source>
        <translation>[--dir DIR]</translation>
    </message>
    <message>
        <source>alle Sitzungen der Protokolldatei QUENTARO.LOG</source>
        <translation>all sessions of the log file QUENTARO.LOG</translation>
    </message>
    <message>
        <source>VON BIS [--dir VERZEICHNIS]</source>
        <translation>FROM TO [--dir DIR]</translation>
    </message>
    <message>
        <source>Summen der Sitzungen vom Tag VON bis zum Tag BIS, wie »Summen« sie anfügt</source>
        <translation>sums of the sessions from day FROM to day TO, as &quot;Totals&quot; appends them</translation>
    </message>
    <message>
        <source>[--from DATUM] [--to DATUM] [--regional] [--dir VERZEICHNIS]</source>
        <translation>[--from DATE] [--to DATE] [--regional] [--dir DIR]</translation>
    </message>
    <message>
        <source>die Sitzungen als CSV für Tabellenkalkulationen (mit --json als JSON)</source>
        <translation>the sessions as CSV for spreadsheets (as JSON with --json)</translation>
    </message>
    <message>
        <source>DATUM</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>erster Tag (Vorgabe: die erste Sitzung)</source>
        <translation>first day (default: the first session)</translation>
    </message>
    <message>
        <source>letzter Tag (Vorgabe: die letzte Sitzung)</source>
        <translation>last day (default: the last session)</translation>
    </message>
    <message>
        <source>Felder durch »;«, Beträge und Zeitpunkte in den Ländereinstellungen, für eine Tabellenkalkulation mit diesen Einstellungen</source>
        <translation>fields separated by &quot;;&quot;, amounts and moments in the regional formats, for a spreadsheet with these settings</translation>
    </message>
    <message>
        <source>[--dir VERZEICHNIS] [--ini DATEI]</source>
        <translation>[--dir DIR] [--ini FILE]</translation>
    </message>
    <message>
        <source>Kontostand des Abrechnungszeitraums mit Budget und Hochrechnung</source>
        <translation>account of the billing period with budget and projection</translation>
    </message>
    <message>
        <source>dieses Tarifskript statt des Tarifs im Datenordner</source>
        <translation>this tariff script instead of the tariff in the data folder</translation>
    </message>
    <message>
        <source>eingebauter Tarif statt des Tarifskripts im Datenordner</source>
        <translation>the built-in tariff instead of the tariff script in the data folder</translation>
    </message>
    <message>
        <source>Zeitpunkte in Ortszeit als JJJJ-MM-TT HH:MM:SS (ein T darf für das Leerzeichen stehen) oder mit
Abstand zu UTC wie 2026-10-25T01:58:00+02:00 oder 2026-10-24T23:58:00Z; so ist auch die Stunde
eindeutig, die beim Zurückstellen der Uhr zweimal vorkommt (ohne Abstand gilt die erste).
</source>
        <translation>Moments in local time as YYYY-MM-DD HH:MM:SS (a T may stand for the blank) or with the
offset from UTC such as 2026-10-25T01:58:00+02:00 or 2026-10-24T23:58:00Z; that also names
the hour that occurs twice when the clock goes back (without an offset, the first one).
</translation>
    </message>
    <message>
        <source>Tagesart 0 Werktag, -1 Sa/So, 2 Spezial, 3 Feiertag (Vorgabe: die des Tages)</source>
        <translation>day type 0 workday, -1 Sat/Sun, 2 special, 3 holiday (default: the day&apos;s own)</translation>
    </message>
    <message>
        <source>VON BIS [--zone N] [--day-type T] [--tel-delay S] [--zet-delay S] [--zet-stunde X] [--kosten-takt X] [--script DATEI | --builtin]</source>
        <translation>FROM TO [--zone N] [--day-type T] [--tel-delay S] [--zet-delay S] [--zet-stunde X] [--kosten-takt X] [--script FILE | --builtin]</translation>
    </message>
    <message>
        <source>Telefon- und Online-Kosten eines Zeitraums</source>
        <translation>telephone and online costs of a period</translation>
    </message>
    <message>
        <source>Zone, die Stelle in der Zonenliste (Vorgabe 0)</source>
        <translation>zone, the place in the zone list (default 0)</translation>
    </message>
    <message>
        <source>Verzögerung der Telefonkosten in Sekunden (Vorgabe 0)</source>
        <translation>delay of the telephone costs in seconds (default 0)</translation>
    </message>
    <message>
        <source>Verzögerung der Online-Kosten in Sekunden (Vorgabe 0)</source>
        <translation>delay of the online costs in seconds (default 0)</translation>
    </message>
    <message>
        <source>Stundenpreis des Online-Dienstes (Vorgabe: aus Quentaro.INI)</source>
        <translation>hourly rate of the online service (default: from Quentaro.INI)</translation>
    </message>
    <message>
        <source>Preis einer Einheit (Vorgabe: aus Quentaro.INI, sonst der des Tarifs)</source>
        <translation>price of a unit (default: from Quentaro.INI, else the tariff&apos;s)</translation>
    </message>
    <message>
        <source>ZEITPUNKT [--day-type T] [--script DATEI | --builtin]</source>
        <translation>MOMENT [--day-type T] [--script FILE | --builtin]</translation>
    </message>
    <message>
        <source>Tarif zu einem Zeitpunkt und sein Ende</source>
        <translation>time band at a moment and its end</translation>
    </message>
    <message>
        <source>DATUM [--script DATEI | --builtin]</source>
        <translation>DATE [--script FILE | --builtin]</translation>
    </message>
    <message>
        <source>Tagesart eines Datums</source>
        <translation>day type of a date</translation>
    </message>
    <message>
        <source>JAHR</source>
        <translation>YEAR</translation>
    </message>
    <message>
        <source>Ostersonntag eines Jahres</source>
        <translation>Easter Sunday of a year</translation>
    </message>
    <message>
        <source>DATEI [--year J]</source>
        <translation>FILE [--year Y]</translation>
    </message>
    <message>
        <source>Tarifskript laden wie Quentaro 95, zeigen und auf Lücken prüfen</source>
        <translation>load a tariff script as Quentaro 95 does, show it and check it for gaps</translation>
    </message>
    <message>
        <source>J</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Jahr der Feiertage und Sondertage (Vorgabe: das laufende)</source>
        <translation>year of the holidays and special days (default: the current one)</translation>
    </message>
</context>
<context>
    <name>LogCommands</name>
    <message>
        <source>Kein Datenverzeichnis von Quentaro 95 gefunden (es gibt noch keine Quentaro.INI); --dir VERZEICHNIS nennt es.</source>
        <translation>No data folder of Quentaro 95 found (there is no Quentaro.INI yet); --dir DIR names it.</translation>
    </message>
    <message>
        <source>Das Verzeichnis »%1« gibt es nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>»%1« ist kein Ordner.</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>Im Verzeichnis »%1« gibt es keine QUENTARO.LOG.</source>
        <translation>There is no QUENTARO.LOG in the folder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht gelesen werden.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>(%1 beschädigter Eintrag übersprungen)</source>
        <translation>(%1 damaged entry skipped)</translation>
    </message>
    <message>
        <source>(%1 beschädigte Einträge übersprungen)</source>
        <translation>(%1 damaged entries skipped)</translation>
    </message>
    <message>
        <source>VON</source>
        <translation>FROM</translation>
    </message>
    <message>
        <source>BIS</source>
        <translation>TO</translation>
    </message>
    <message>
        <source>Beginn</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Telephone</translation>
    </message>
    <message>
        <source>Kennung</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Empfangene Bytes</source>
        <translation>Bytes received</translation>
    </message>
    <message>
        <source>Gesendete Bytes</source>
        <translation>Bytes sent</translation>
    </message>
    <message>
        <source>--regional gilt für die CSV-Ausgabe, nicht für --json.</source>
        <translation>--regional applies to the CSV output, not to --json.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei »%1« gibt es nicht.</source>
        <translation>The settings file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>%1 gehört zum Ländercode %2, die Ländereinstellung ist %3.</source>
        <translation>%1 belongs to the country code %2; the regional settings are for %3.</translation>
    </message>
    <message>
        <source>Das Datum des letzten Starts in der Einstellungsdatei ist kein Datum.</source>
        <translation>The date of the last start in the settings file is not a date.</translation>
    </message>
    <message>
        <source>Kontostand %1, %2 %3</source>
        <translation>Account %1, %2 %3</translation>
    </message>
    <message>
        <source> (abgeschlossen beim nächsten Start von Quentaro 95)</source>
        <translation> (closed at the next start of Quentaro 95)</translation>
    </message>
    <message>
        <source>Online:        %1</source>
        <translation>Online:        %1</translation>
    </message>
    <message>
        <source>Telefon:       %1</source>
        <translation>Telephone:     %1</translation>
    </message>
    <message>
        <source>Zusammen:      %1</source>
        <translation>Total:         %1</translation>
    </message>
    <message>
        <source>Volumen:       %1</source>
        <translation>Volume:        %1</translation>
    </message>
    <message>
        <source>Online-Zeit:   %1</source>
        <translation>Online time:   %1</translation>
    </message>
    <message>
        <source>Budget:        %1, verbraucht %2 = %3 am %4. Tag</source>
        <translation>Budget:        %1, used %2 = %3 on day %4</translation>
    </message>
    <message>
        <source>Hochrechnung:  %1 für den ganzen %2 (Online %3, Telefon %4)</source>
        <translation>Projection:    %1 for the whole %2 (online %3, telephone %4)</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Februar</source>
        <translation>February</translation>
    </message>
    <message>
        <source>März</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
</context>
<context>
    <name>PricingCommands</name>
    <message>
        <source>Der Dateiname »%1« nennt keinen Ländercode; ein Tarifskript heißt wie QUENTARO.49 nach seinem Land.</source>
        <translation>The file name &quot;%1&quot; names no country code; a tariff script is named after its country, like QUENTARO.49.</translation>
    </message>
    <message>
        <source>Die Datei »%1« gibt es nicht.</source>
        <translation>The file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht gelesen werden.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>In %1 fehlt der Ländercode: Abschnitt [Allgemein], iLand=%2.</source>
        <translation>%1 lacks the country code: section [Allgemein], iLand=%2.</translation>
    </message>
    <message>
        <source>Tarifskript %1</source>
        <translation>tariff script %1</translation>
    </message>
    <message>
        <source>--script und --builtin schließen einander aus.</source>
        <translation>--script and --builtin exclude each other.</translation>
    </message>
    <message>
        <source>eingebauter Tarif vom %1</source>
        <translation>built-in tariff of %1</translation>
    </message>
    <message>
        <source>Quentaro.INI gehört zum Ländercode %1, die Ländereinstellung ist %2; bitte --kosten-takt und --zet-stunde angeben.</source>
        <translation>Quentaro.INI belongs to the country code %1, the regional settings are for %2; please give --kosten-takt and --zet-stunde.</translation>
    </message>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Montag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Dienstag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mittwoch</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Donnerstag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Freitag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samstag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>VON</source>
        <translation>FROM</translation>
    </message>
    <message>
        <source>BIS</source>
        <translation>TO</translation>
    </message>
    <message>
        <source>Die Zone</source>
        <translation>The zone</translation>
    </message>
    <message>
        <source>Das Ende %1 liegt vor dem Anfang %2.</source>
        <translation>The end %1 lies before the start %2.</translation>
    </message>
    <message>
        <source>Der Zeitraum ist länger als zehn Jahre.</source>
        <translation>The period is longer than ten years.</translation>
    </message>
    <message>
        <source>Die Zone %1 gibt es in diesem Tarif nicht; er hat die Zonen 0 bis %2.</source>
        <translation>This tariff has no zone %1; it has the zones 0 to %2.</translation>
    </message>
    <message>
        <source>Zeitraum:  %1 bis %2, %3</source>
        <translation>Period:    %1 to %2, %3</translation>
    </message>
    <message>
        <source>Tarif:     %1, Zone %2 %3</source>
        <translation>Tariff:    %1, zone %2 %3</translation>
    </message>
    <message>
        <source>Telefon:   %1 s, %2 Einheit zu %3 = %4</source>
        <translation>Telephone: %1 s, %2 unit at %3 = %4</translation>
    </message>
    <message>
        <source>Telefon:   %1 s, %2 Einheiten zu %3 = %4</source>
        <translation>Telephone: %1 s, %2 units at %3 = %4</translation>
    </message>
    <message>
        <source>Online:    %1 s abgerechnet (%2 Minuten) zu %3 je Stunde = %4</source>
        <translation>Online:    %1 s billed (%2 minutes) at %3 per hour = %4</translation>
    </message>
    <message>
        <source>ZEITPUNKT</source>
        <translation>MOMENT</translation>
    </message>
    <message>
        <source>%1 (Tarif %2, %3) bis %4</source>
        <translation>%1 (band %2, %3) until %4</translation>
    </message>
    <message>
        <source>DATUM</source>
        <translation>DATE</translation>
    </message>
    <message>
        <source>Das Jahr</source>
        <translation>The year</translation>
    </message>
    <message>
        <source>Die Osterregel des Tarifs gilt für die Jahre 1900 bis 2099.</source>
        <translation>The tariff&apos;s Easter rule holds for the years 1900 to 2099.</translation>
    </message>
    <message>
        <source>jeder Tag ist ein Werktag</source>
        <translation>every day is a workday</translation>
    </message>
    <message>
        <source>Sonntage sind Sa/So-Tage</source>
        <translation>Sundays are Sat/Sun days</translation>
    </message>
    <message>
        <source>Samstage und Sonntage sind Sa/So-Tage</source>
        <translation>Saturdays and Sundays are Sat/Sun days</translation>
    </message>
    <message>
        <source>Samstage, Sonntage und Feiertage sind Sa/So-Tage</source>
        <translation>Saturdays, Sundays and holidays are Sat/Sun days</translation>
    </message>
    <message>
        <source>Feiertage und Sondertage haben eigene Preise</source>
        <translation>holidays and special days have their own prices</translation>
    </message>
    <message>
        <source>keine gültige Regel</source>
        <translation>no valid rule</translation>
    </message>
    <message>
        <source>Tarifskript %1, Ländercode %2, Tage des Jahres %3</source>
        <translation>Tariff script %1, country code %2, days of the year %3</translation>
    </message>
    <message>
        <source>Einheitenpreis: %1</source>
        <translation>Unit price:     %1</translation>
    </message>
    <message>
        <source>Tagesregel:     %1, %2</source>
        <translation>Day rule:       %1, %2</translation>
    </message>
    <message>
        <source>Tarife (Werktag und Spezial / Sa/So und Feiertag):</source>
        <translation>Bands (workday and special / Sat/Sun and holiday):</translation>
    </message>
    <message>
        <source>Zonen (Sekunden je Einheit, in der Folge der Tarife, dann für Spezial und Feiertag):</source>
        <translation>Zones (seconds per unit, in the order of the bands, then for special and holiday):</translation>
    </message>
    <message>
        <source>Zonen (Sekunden je Einheit, in der Folge der Tarife):</source>
        <translation>Zones (seconds per unit, in the order of the bands):</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Feiertage:      %1</source>
        <translation>Holidays:       %1</translation>
    </message>
    <message>
        <source>Sondertage:     %1</source>
        <translation>Special days:   %1</translation>
    </message>
    <message>
        <source>Jede Minute beider Tagesgruppen hat einen Tarif.</source>
        <translation>Every minute of both day groups has a band.</translation>
    </message>
    <message>
        <source>Fehler in %1 Tarife</source>
        <translation>Error in %1 Tarife</translation>
    </message>
</context>
</TS>
