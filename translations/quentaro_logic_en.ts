<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AboutInfo</name>
    <message>
        <source>Ermittlung von Online-Kosten</source>
        <translation>Working out online costs</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>AccountStatus</name>
    <message>
        <source>Laufendes Online</source>
        <translation>Session running</translation>
    </message>
    <message>
        <source>Letztes Online</source>
        <translation>Last session</translation>
    </message>
    <message>
        <source>%1%2-Zone, %3 bis %4 Uhr</source>
        <translation>%1%2 zone, %3 until %4</translation>
    </message>
    <message>
        <source>%1-Tarif : %2, Stunde: %3, Frei: %4</source>
        <translation>%1 fee: %2, per hour: %3, free hours: %4</translation>
    </message>
    <message>
        <source>%1-Kosten/Tel-Kosten/OnlineZeit</source>
        <translation>%1 costs/phone costs/online time</translation>
    </message>
    <message>
        <source>Balken: Ausgaben mit anteiligen Grundgebühren (%1) gegen den %2. von 30 Tagen</source>
        <translation>Bar: spending with pro-rata basic fees (%1) against day %2 of 30</translation>
    </message>
    <message>
        <source>Zahl: Ausgaben mit vollen Grundgebühren, %1 von %2 Budget</source>
        <translation>Figure: spending with full basic fees, %1 of a %2 budget</translation>
    </message>
    <message>
        <source>Balken: Volumen gegen den %1. von 30 Tagen</source>
        <translation>Bar: volume against day %1 of 30</translation>
    </message>
</context>
<context>
    <name>BandCoverage</name>
    <message>
        <source>Ohne Tarif: %1–%2 an Sa/So- und Feiertagen</source>
        <translation>No rate: %1–%2 on Saturdays, Sundays and holidays</translation>
    </message>
    <message>
        <source>Ohne Tarif: %1–%2 an Werktagen und Spezialtagen</source>
        <translation>No rate: %1–%2 on workdays and special days</translation>
    </message>
    <message>
        <source>Ohne Tarif: %1–%2 an Werktagen</source>
        <translation>No rate: %1–%2 on workdays</translation>
    </message>
</context>
<context>
    <name>BillingPeriod</name>
    <message>
        <source>Monat</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Zeitraum</source>
        <translation>period</translation>
    </message>
    <message>
        <source>Monatsende</source>
        <translation>end of the month</translation>
    </message>
    <message>
        <source>Ende des Zeitraums</source>
        <translation>end of the period</translation>
    </message>
    <message>
        <source>Monat: %1</source>
        <translation>Month: %1</translation>
    </message>
    <message>
        <source>Zeitraum: %1</source>
        <translation>Period: %1</translation>
    </message>
    <message>
        <source>Monat: %1, %2 von %3 Budget</source>
        <translation>Month: %1, %2 of a %3 budget</translation>
    </message>
    <message>
        <source>Zeitraum: %1, %2 von %3 Budget</source>
        <translation>Period: %1, %2 of a %3 budget</translation>
    </message>
    <message>
        <source>Hochrechnung zum Monatsende: %1, über dem Budget</source>
        <translation>Projected to the end of the month: %1, over the budget</translation>
    </message>
    <message>
        <source>Hochrechnung zum Ende des Zeitraums: %1, über dem Budget</source>
        <translation>Projected to the end of the period: %1, over the budget</translation>
    </message>
    <message>
        <source>Hochrechnung zum Monatsende: %1</source>
        <translation>Projected to the end of the month: %1</translation>
    </message>
    <message>
        <source>Hochrechnung zum Ende des Zeitraums: %1</source>
        <translation>Projected to the end of the period: %1</translation>
    </message>
    <message>
        <source>Hochrechnung zum Monatsende: %1 (Online %2, Telefon %3)</source>
        <translation>Projected to the end of the month: %1 (online %2, telephone %3)</translation>
    </message>
    <message>
        <source>Hochrechnung zum Ende des Zeitraums: %1 (Online %2, Telefon %3)</source>
        <translation>Projected to the end of the period: %1 (online %2, telephone %3)</translation>
    </message>
    <message>
        <source>Budget: %1, wird überschritten</source>
        <translation>Budget: %1, will be exceeded</translation>
    </message>
    <message>
        <source>Budget: %1, wird eingehalten</source>
        <translation>Budget: %1, will be kept</translation>
    </message>
    <message>
        <source>%1 von %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>, Hochrechnung %1</source>
        <translation>, projected %1</translation>
    </message>
    <message>
        <source>, Zusatzvolumen %1</source>
        <translation>, extra volume %1</translation>
    </message>
    <message>
        <source>Volumen: %1</source>
        <translation>Volume: %1</translation>
    </message>
</context>
<context>
    <name>BudgetAlerts</name>
    <message>
        <source>Ausgaben in diesem Monat: %1 von %2 Budget (%3).</source>
        <translation>Spending this month: %1 of a %2 budget (%3).</translation>
    </message>
    <message>
        <source>Ausgaben in diesem Zeitraum: %1 von %2 Budget (%3).</source>
        <translation>Spending this period: %1 of a %2 budget (%3).</translation>
    </message>
    <message>
        <source>Hochrechnung zum Monatsende: %1, mehr als das Budget.</source>
        <translation>Projected to the end of the month: %1, more than the budget.</translation>
    </message>
    <message>
        <source>Hochrechnung zum Ende des Zeitraums: %1, mehr als das Budget.</source>
        <translation>Projected to the end of the period: %1, more than the budget.</translation>
    </message>
    <message>
        <source>Quentaro: %1 % des Budgets erreicht</source>
        <translation>Quentaro: %1 % of the budget reached</translation>
    </message>
    <message>
        <source>Quentaro: Hochrechnung über dem Budget</source>
        <translation>Quentaro: projection over the budget</translation>
    </message>
    <message>
        <source>Volumen in diesem Monat: %1 von %2 (%3).</source>
        <translation>Volume this month: %1 of %2 (%3).</translation>
    </message>
    <message>
        <source>Volumen in diesem Zeitraum: %1 von %2 (%3).</source>
        <translation>Volume this period: %1 of %2 (%3).</translation>
    </message>
    <message>
        <source>Hochrechnung zum Monatsende: %1, mehr als das Inklusivvolumen.</source>
        <translation>Projected to the end of the month: %1, more than the included volume.</translation>
    </message>
    <message>
        <source>Hochrechnung zum Ende des Zeitraums: %1, mehr als das Inklusivvolumen.</source>
        <translation>Projected to the end of the period: %1, more than the included volume.</translation>
    </message>
    <message>
        <source>Quentaro: %1 % des Inklusivvolumens verbraucht</source>
        <translation>Quentaro: %1 % of the included volume used</translation>
    </message>
    <message>
        <source>Quentaro: Hochrechnung über dem Inklusivvolumen</source>
        <translation>Quentaro: projection over the included volume</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: Quentaro95 [/T] [/L] [/I:DATEI] [/S:nn | /S] [AUFTRAG]

Quentaro 95 ermittelt die Kosten von Online-Sitzungen.

  /T          Entwicklungsverzeichnis als Datenverzeichnis verwenden:
              %1
  /L          Beginn und Ende des Programmstarts in Quentaro.TRC festhalten
  /I:DATEI    andere Einstellungsdatei (ohne Verzeichnis: im Datenverzeichnis);
              die ersten drei Buchstaben ihres Namens kennzeichnen das Konto
  /S:nn       Tarif-Script QUENTARO.nn statt des Scripts zum Ländercode laden
  /S          mit der internen, deutschen Tarif-Tabelle arbeiten
  AUFTRAG     Offline-Reader-Auftrag, der beim Start aufgerufen wird, z. B.
              &quot;Ravemo32 2&quot;; ein Programm aus dem Suchpfad, das hinter dem
              letzten Schalter steht und kein &quot;/&quot; enthält

  -h, --help  diese Hilfe zeigen
  --version   die Version zeigen
</source>
        <translation>Usage: Quentaro95 [/T] [/L] [/I:FILE] [/S:nn | /S] [JOB]

Quentaro 95 works out the costs of online sessions.

  /T          use the development folder as the data folder:
              %1
  /L          record the beginning and end of the start-up in Quentaro.TRC
  /I:FILE     another settings file (without a folder: in the data folder);
              the first three letters of its name mark the account
  /S:nn       load the tariff script QUENTARO.nn instead of the country&apos;s script
  /S          work with the built-in German tariff table
  JOB         offline reader job started at start-up, e.g.
              &quot;Ravemo32 2&quot;; a program from the search path that comes after
              the last switch and contains no &quot;/&quot;

  -h, --help  show this help
  --version   show the version
</translation>
    </message>
</context>
<context>
    <name>DataDir</name>
    <message>
        <source>Das Datenverzeichnis %1 kann nicht angelegt werden: %2. %3</source>
        <translation>The data folder %1 cannot be created: %2. %3</translation>
    </message>
    <message>
        <source>Quentaro findet kein Datenverzeichnis: weder XDG_DATA_HOME noch ein Home-Verzeichnis ist bekannt.</source>
        <translation>Quentaro finds no data folder: neither XDG_DATA_HOME nor a home folder is known.</translation>
    </message>
</context>
<context>
    <name>DayOptions</name>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Sa/So/F</source>
        <translation>Sa/Su/H</translation>
    </message>
    <message>
        <source>Werktag</source>
        <translation>Workday</translation>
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
</context>
<context>
    <name>DayType</name>
    <message>
        <source>Werktag, </source>
        <extracomment>Starts a line such as &quot;Werktag, City-Zone, Vormittagstarif bis 12:00 Uhr&quot;; keep the comma and space</extracomment>
        <translation>Workday, </translation>
    </message>
    <message>
        <source>Feiertag, </source>
        <translation>Holiday, </translation>
    </message>
</context>
<context>
    <name>DownloadEstimate</name>
    <message>
        <source>Filegröße ist keine Zahl</source>
        <translation>The file size is not a number</translation>
    </message>
    <message>
        <source>Start ist keine Uhrzeit</source>
        <translation>The start is not a time of day</translation>
    </message>
    <message>
        <source>Übertragungsrate muss größer als 0 sein</source>
        <translation>The transfer rate must be greater than 0</translation>
    </message>
    <message>
        <source>Übertragung dauert länger als 7 Tage</source>
        <translation>The transfer takes longer than 7 days</translation>
    </message>
    <message>
        <source>Ab 1.1.96 : %1</source>
        <translation>From 1.1.96: %1</translation>
    </message>
    <message>
        <source>Bis 31.12.95 : %1</source>
        <translation>Until 31.12.95: %1</translation>
    </message>
    <message>
        <source>%1%2-Zone, %3 bis %4 Uhr</source>
        <translation>%1%2 zone, %3 until %4</translation>
    </message>
    <message>
        <source>%1, Betrag : %2</source>
        <translation>%1, amount: %2</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>Speicherkontingent erschöpft</source>
        <translation>disk quota exhausted</translation>
    </message>
    <message>
        <source>Datenträger voll</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>Bitte auf dem Datenträger Platz schaffen.</source>
        <translation>Please free some space on the disk.</translation>
    </message>
    <message>
        <source>Datenträger schreibgeschützt</source>
        <translation>disk is write-protected</translation>
    </message>
    <message>
        <source>Bitte den Schreibschutz aufheben oder einen Datenordner auf einem beschreibbaren Datenträger wählen.</source>
        <translation>Please remove the write protection or choose a data folder on a writable disk.</translation>
    </message>
    <message>
        <source>keine Schreibrechte</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>keine Leserechte</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>Bitte die Rechte der Datei und ihres Ordners prüfen (z. B. chmod u+rw).</source>
        <translation>Please check the permissions of the file and its folder (e.g. chmod u+rw).</translation>
    </message>
    <message>
        <source>Datei zu groß für die Grenze der Dateigröße</source>
        <translation>file too large for the file size limit</translation>
    </message>
    <message>
        <source>Bitte die Grenze aufheben (ulimit -f unlimited) oder Platz in der Datei schaffen.</source>
        <translation>Please lift the limit (ulimit -f unlimited) or make room in the file.</translation>
    </message>
    <message>
        <source>Datei oder Ordner fehlt</source>
        <translation>file or folder is missing</translation>
    </message>
    <message>
        <source>Bitte prüfen, ob der Datenordner noch da ist.</source>
        <translation>Please check that the data folder still exists.</translation>
    </message>
    <message>
        <source>eine Datei oder ein Ordner gleichen Namens ist im Weg</source>
        <translation>a file or folder of the same name is in the way</translation>
    </message>
    <message>
        <source>Bitte das Hindernis umbenennen oder entfernen.</source>
        <translation>Please rename or remove it.</translation>
    </message>
    <message>
        <source>Pfad zu lang</source>
        <translation>path too long</translation>
    </message>
    <message>
        <source>Bitte einen kürzeren Datenordner wählen.</source>
        <translation>Please choose a shorter data folder.</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>input/output error of the disk</translation>
    </message>
    <message>
        <source>Bitte den Datenträger prüfen.</source>
        <translation>Please check the disk.</translation>
    </message>
    <message>
        <source>das System hat keine Mittel mehr frei</source>
        <translation>the system has no resources left</translation>
    </message>
    <message>
        <source>Bitte andere Programme beenden und erneut versuchen.</source>
        <translation>Please close other programs and try again.</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>Bitte den Datenordner prüfen.</source>
        <translation>Please check the data folder.</translation>
    </message>
</context>
<context>
    <name>Job</name>
    <message>
        <source>Der Auftrag ist leer</source>
        <translation>The job is empty</translation>
    </message>
    <message>
        <source>Im Auftrag fehlt ein schließendes Anführungszeichen</source>
        <translation>The job lacks a closing quotation mark</translation>
    </message>
    <message>
        <source>Das Programm des Auftrags wurde nicht gefunden</source>
        <translation>The job&apos;s program was not found</translation>
    </message>
    <message>
        <source>Das Programm des Auftrags ist nicht ausführbar</source>
        <translation>The job&apos;s program is not executable</translation>
    </message>
    <message>
        <source>Das Programm des Auftrags konnte nicht gestartet werden (Systemfehler %1)</source>
        <translation>The job&apos;s program could not be started (system error %1)</translation>
    </message>
</context>
<context>
    <name>LimitGuard</name>
    <message>
        <source>Das Budget von %1 ist erreicht (%2).</source>
        <translation>The budget of %1 is reached (%2).</translation>
    </message>
    <message>
        <source>Das Inklusivvolumen von %1 ist verbraucht (%2).</source>
        <translation>The included volume of %1 is used up (%2).</translation>
    </message>
    <message>
        <source>die getaktete Verbindung</source>
        <extracomment>The link as the object in the middle of a sentence: &quot;Quentaro beendet %1 in 60 s.&quot;</extracomment>
        <translation>the metered connection</translation>
    </message>
    <message>
        <source>die Verbindung %1</source>
        <translation>the connection %1</translation>
    </message>
    <message>
        <source>Die getaktete Verbindung</source>
        <extracomment>The link at the start of a sentence: &quot;%1 wird nicht von NetworkManager verwaltet.&quot;</extracomment>
        <translation>The metered connection</translation>
    </message>
    <message>
        <source>Die Verbindung %1</source>
        <translation>The connection %1</translation>
    </message>
    <message>
        <source>Quentaro: Limit erreicht</source>
        <translation>Quentaro: limit reached</translation>
    </message>
    <message>
        <source>Die Verbindung wird gehalten: %1</source>
        <translation>The connection is kept: %1</translation>
    </message>
    <message>
        <source>%1 wird nicht von NetworkManager verwaltet.</source>
        <translation>%1 is not managed by NetworkManager.</translation>
    </message>
    <message>
        <source>der COM-Port %1 gehört einem anderen Programm.</source>
        <translation>COM port %1 belongs to another program.</translation>
    </message>
    <message>
        <source>%1 Quentaro kann die Verbindung nicht trennen: %2</source>
        <translation>%1 Quentaro cannot end the connection: %2</translation>
    </message>
    <message>
        <source>den Auftrag</source>
        <translation>the job</translation>
    </message>
    <message>
        <source>%1 und den Auftrag</source>
        <translation>%1 and the job</translation>
    </message>
    <message>
        <source>Quentaro beendet %1 in %2 s.</source>
        <translation>Quentaro ends %1 in %2 s.</translation>
    </message>
    <message>
        <source>%1 getrennt</source>
        <extracomment>What Quentaro did, completing &quot;Quentaro hat %1: …&quot;; %1 is &quot;die Verbindung ppp0&quot;</extracomment>
        <translation>disconnected %1</translation>
    </message>
    <message>
        <source>NetworkManager hat %1 nicht getrennt.</source>
        <translation>NetworkManager did not disconnect %1.</translation>
    </message>
    <message>
        <source>den Auftrag beendet</source>
        <extracomment>What Quentaro did, completing &quot;Quentaro hat %1: …&quot;</extracomment>
        <translation>ended the job</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <extracomment>Two things Quentaro did: &quot;die Verbindung ppp0 getrennt&quot; and &quot;den Auftrag beendet&quot;</extracomment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Quentaro hat %1: %2</source>
        <extracomment>%1 what was done (&quot;die Verbindung ppp0 getrennt&quot;), %2 the reason (&quot;Das Budget von … ist erreicht …&quot;)</extracomment>
        <translation>Quentaro has %1: %2</translation>
    </message>
    <message>
        <source>%1 Quentaro konnte die Verbindung nicht trennen: %2</source>
        <translation>%1 Quentaro could not end the connection: %2</translation>
    </message>
</context>
<context>
    <name>LinkProbe</name>
    <message>
        <source>%1 = getaktete Verbindung (NetworkManager)</source>
        <translation>%1 = metered connection (NetworkManager)</translation>
    </message>
    <message>
        <source>NetworkManager ist nicht erreichbar. Der Anschluss &quot;net:metered&quot; gilt deshalb als frei, bis NetworkManager läuft; eine getaktete Verbindung wird erst dann gezählt.</source>
        <translation>NetworkManager cannot be reached. The port &quot;net:metered&quot; therefore counts as free until NetworkManager runs; a metered connection is only counted from then on.</translation>
    </message>
</context>
<context>
    <name>LogSums</name>
    <message>
        <source>Keine Einträge gefunden</source>
        <translation>No entries found</translation>
    </message>
    <message>
        <source>Anzahl-Einträge/davon &lt; 1 Min   Online Telefon (o.Monat)</source>
        <translation>Entries/of which &lt; 1 min   Online Telephone (excl. fees)</translation>
    </message>
    <message>
        <source>Summe %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>GesamtSumme</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>Anzahl-Einträge/davon &lt; 1 Min   Online Telefon (o.Monat) Volumen</source>
        <translation>Entries/of which &lt; 1 min   Online Telephone (excl. fees) Volume</translation>
    </message>
</context>
<context>
    <name>ModeDisplay</name>
    <message>
        <source>Die getaktete Verbindung (NetworkManager) besteht schon beim Start. Sie wird ab jetzt als Sitzung gezählt, bis sie endet.</source>
        <translation>The metered connection (NetworkManager) is already up at start. It is counted as a session from now on until it ends.</translation>
    </message>
    <message>
        <source>Die Netzwerkverbindung %1 besteht schon beim Start. Sie wird ab jetzt als Sitzung gezählt, bis sie endet.</source>
        <translation>The network connection %1 is already up at start. It is counted as a session from now on until it ends.</translation>
    </message>
    <message>
        <source>Der COM-Port : %1 ist zur Zeit belegt, es wird auf AutoPassiv umgeschaltet.</source>
        <translation>COM port %1 is busy at the moment; switching to AutoPassive.</translation>
    </message>
    <message>
        <source>Nach beenden des entsprechenden Programms kann durch Klick auf den Uhr-Button wieder auf AutoAktiv geschaltet werden.</source>
        <translation>Once the program using it has ended, a click on the clock button switches back to AutoActive.</translation>
    </message>
    <message>
        <source>Die getaktete Verbindung %1 (NetworkManager) besteht schon beim Start. Sie wird ab jetzt als Sitzung gezählt, bis sie endet.</source>
        <translation>The metered connection %1 (NetworkManager) is already up at start. It is counted as a session from now on until it ends.</translation>
    </message>
</context>
<context>
    <name>NumericFieldRules</name>
    <message>
        <source>Bitte einen Betrag eingeben, z. B. %1</source>
        <translation>Please enter an amount, e.g. %1</translation>
    </message>
    <message>
        <source>Bitte eine Zahl eingeben</source>
        <translation>Please enter a number</translation>
    </message>
    <message>
        <source>T</source>
        <extracomment>The letter for the day in a date pattern such as TT.MM.JJ</extracomment>
        <translation>D</translation>
    </message>
    <message>
        <source>M</source>
        <extracomment>The letter for the month in a date pattern such as TT.MM.JJ</extracomment>
        <translation>M</translation>
    </message>
    <message>
        <source>J</source>
        <extracomment>The letter for the year in a date pattern such as TT.MM.JJ</extracomment>
        <translation>Y</translation>
    </message>
    <message>
        <source>Erlaubt sind Beträge größer als %1</source>
        <translation>Amounts greater than %1 are allowed</translation>
    </message>
    <message>
        <source>Erlaubt sind Beträge ab %1</source>
        <translation>Amounts from %1 are allowed</translation>
    </message>
    <message>
        <source>Erlaubt sind ganze Zahlen von %1 bis 32767</source>
        <translation>Whole numbers from %1 to 32767 are allowed</translation>
    </message>
    <message>
        <source>Uhrzeit in der Form hh%1mm</source>
        <translation>Time of day in the form hh%1mm</translation>
    </message>
    <message>
        <source>Datum in der Form %1</source>
        <translation>Date in the form %1</translation>
    </message>
</context>
<context>
    <name>PeriodChart</name>
    <message>
        <source>Verlauf %1</source>
        <translation>Trend %1</translation>
    </message>
    <message>
        <source>Säulen: Ausgaben bis zum Tagesende, jetzt %1</source>
        <translation>Columns: spending up to the end of each day, now %1</translation>
    </message>
    <message>
        <source>Linie: Budget %1</source>
        <translation>line: budget %1</translation>
    </message>
    <message>
        <source>gestrichelt: Hochrechnung %1</source>
        <translation>dashed: projection %1</translation>
    </message>
    <message>
        <source>Volumen: %1 von %2, Hochrechnung %3</source>
        <translation>Volume: %1 of %2, projection %3</translation>
    </message>
</context>
<context>
    <name>PlanSettings</name>
    <message>
        <source>Erlaubt sind Prozentwerte von 1 bis %1, getrennt durch Semikolon, z. B. 80; 100</source>
        <translation>Allowed are percentages from 1 to %1, separated by semicolons, e.g. 80; 100</translation>
    </message>
    <message>
        <source>Erlaubt sind ganze Zahlen von %1 bis %2</source>
        <translation>Allowed are whole numbers from %1 to %2</translation>
    </message>
</context>
<context>
    <name>SessionBooks</name>
    <message>
        <source>Quentaro kann nicht in %1 schreiben. Die Sitzung wird weiter gezählt, ist dort aber noch nicht gespeichert.</source>
        <translation>Quentaro cannot write to %1. The session goes on being counted but is not saved there yet.</translation>
    </message>
    <message>
        <source>Quentaro kann den abgelaufenen Abrechnungszeitraum nicht abschließen.</source>
        <translation>Quentaro cannot close the billing period that has ended.</translation>
    </message>
    <message>
        <source>Der Abschluss wird in einer Minute wiederholt.</source>
        <translation>The close is tried again in a minute.</translation>
    </message>
    <message>
        <source>Die Tarifdatei %1 ist nicht mehr da.</source>
        <translation>The tariff file %1 is no longer there.</translation>
    </message>
</context>
<context>
    <name>SessionClock</name>
    <message>
        <source>ZET-Uhr : %1 %2</source>
        <translation>ZET clock: %1 %2</translation>
    </message>
    <message>
        <source>ZET-Uhr</source>
        <translation>ZET clock</translation>
    </message>
    <message>
        <source>Die Feiertage und Sondertage von %1 sind nicht bekannt: %2 lässt sich nicht lesen. Bis das an einem der nächsten Tage gelingt, zählt kein Tag als Feiertag oder Sondertag.</source>
        <translation>The holidays and special days of %1 are not known: %2 cannot be read. Until that succeeds on one of the next days, no day counts as a holiday or special day.</translation>
    </message>
    <message>
        <source>Sitzung von %1 bis %2</source>
        <translation>Session from %1 to %2</translation>
    </message>
    <message>
        <source>Online Zeit : %1</source>
        <translation>Online time: %1</translation>
    </message>
    <message>
        <source>ZET-Kosten</source>
        <translation>ZET costs</translation>
    </message>
    <message>
        <source>%1-Tarife</source>
        <translation>%1 rates</translation>
    </message>
</context>
<context>
    <name>SessionLog</name>
    <message>
        <source>Die Protokolldatei %1 kann nicht gelesen werden.</source>
        <translation>The log file %1 cannot be read.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht verkürzt werden.</source>
        <translation>The log file %1 cannot be shortened.</translation>
    </message>
    <message>
        <source>Die Archivdatei %1 kann nicht geschrieben werden.</source>
        <translation>The archive file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Der Abschnitt JahresWerte kann nicht in %1 geschrieben werden.</source>
        <translation>The section JahresWerte cannot be written to %1.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht angelegt werden.</source>
        <translation>The log file %1 cannot be created.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht gelesen oder beschrieben werden.</source>
        <translation>The log file %1 cannot be read or written.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht in %2 umbenannt werden (die Datei gibt es schon).</source>
        <translation>The log file %1 cannot be renamed to %2 (that file exists already).</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 kann nicht in %2 umbenannt werden.</source>
        <translation>The log file %1 cannot be renamed to %2.</translation>
    </message>
</context>
<context>
    <name>SessionState</name>
    <message>
        <source>AN</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>passiv</source>
        <translation>passive</translation>
    </message>
    <message>
        <source>AUS</source>
        <translation>OFF</translation>
    </message>
</context>
<context>
    <name>SessionTip</name>
    <message>
        <source>Sitzung: %1</source>
        <translation>Session: %1</translation>
    </message>
    <message>
        <source>Bisher: Telefon %1 (%2 Einheit), Online %3 (%4 Min.)</source>
        <translation>So far: telephone %1 (%2 unit), online %3 (%4 min)</translation>
    </message>
    <message>
        <source>Bisher: Telefon %1 (%2 Einheiten), Online %3 (%4 Min.)</source>
        <translation>So far: telephone %1 (%2 units), online %3 (%4 min)</translation>
    </message>
    <message>
        <source>Erste Einheit in %1 s</source>
        <translation>First unit in %1 s</translation>
    </message>
    <message>
        <source>Nächste Einheit in %1 s</source>
        <translation>Next unit in %1 s</translation>
    </message>
</context>
<context>
    <name>SettingsError</name>
    <message>
        <source>Fehler in Quentaro.INI Abschnitt : %1No : %2 : %3 Stimmen die Währungs- und Datumseinstellungen (. , : DM TT.MM.JJ in der Systemsteuerung/Ländereinstellung  Wurden Werte im INI-File freihand geändert ?  Wurde direkt von CD-ROM gestartet, haben die Files ein R-Attribut ?</source>
        <translation>Error in Quentaro.INI section : %1No : %2 : %3 Are the currency and date settings (. , : DM TT.MM.JJ in Control Panel/Regional Settings right?  Were values in the INI file changed by hand?  Was the program started directly from CD-ROM, do the files have an R attribute?</translation>
    </message>
    <message>
        <source>Wert kann nicht umgewandelt werden</source>
        <translation>Value cannot be converted</translation>
    </message>
    <message>
        <source>Wert außerhalb des zulässigen Bereichs</source>
        <translation>Value outside the allowed range</translation>
    </message>
    <message>
        <source>Datei kann nicht umbenannt werden</source>
        <translation>File cannot be renamed</translation>
    </message>
    <message>
        <source>Datei kann nicht angelegt werden</source>
        <translation>File cannot be created</translation>
    </message>
    <message>
        <source>Datei kann nicht gelesen werden</source>
        <translation>File cannot be read</translation>
    </message>
    <message>
        <source>Datei kann nicht geschrieben werden</source>
        <translation>File cannot be written</translation>
    </message>
    <message>
        <source>Befehl kann nicht gestartet werden</source>
        <translation>Command cannot be started</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>SettingsKeys</name>
    <message>
        <source>%1: Zahl mit Punkt als Dezimalzeichen erwartet, z. B. %2</source>
        <translation>%1: a number with a point as the decimal sign expected, e.g. %2</translation>
    </message>
    <message>
        <source>%1: ganze Zahl erwartet, z. B. %2</source>
        <translation>%1: a whole number expected, e.g. %2</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Quentaro : Mehrfachaufruf</source>
        <translation>Quentaro: started twice</translation>
    </message>
    <message>
        <source>Quentaro kann nur einmal geladen werden. %1Bitte das aktive Quentaro beenden und Quentaro erneut starten. %1Dieser Aufruf von Quentaro wird beendet.</source>
        <translation>Quentaro can be loaded only once. %1Please end the running Quentaro and start Quentaro again. %1This call of Quentaro ends now.</translation>
    </message>
    <message>
        <source>Die Werte für sDecimal, sThousand oder sShortDate, sDate in Win.INI sind widersprüchlich und können zu Konflikten führen, bitte korrigieren</source>
        <translation>The values of sDecimal, sThousand or sShortDate, sDate in Win.INI contradict each other and can lead to conflicts; please correct them</translation>
    </message>
    <message>
        <source>Die Länderkennung &apos;iLand&apos; aus Quentaro.INI stimmt nicht mit der aktuellen aus WIN.INI überein, bitte Quentaro.INI löschen und Quentaro erneut starten</source>
        <translation>The country code &apos;iLand&apos; of Quentaro.INI does not match the current one of WIN.INI; please delete Quentaro.INI and start Quentaro again</translation>
    </message>
    <message>
        <source>Quentaro konnte das erforderliche Tarif-Script %1 nicht finden.%2Bei vom Ländercode abweichenden Scriptfiles  Quentaro mit Parameter /s:nn (nn : Extension des Scriptfiles) aufrufen. %2Bei Problemen oder weiteren Wünschen wenden Sie sich bitte an den Hersteller von Quentaro.%2</source>
        <translation>Quentaro could not find the required tariff script %1.%2For a script file that differs from the country code, start Quentaro with the parameter /s:nn (nn: the extension of the script file). %2For problems or further wishes please contact the maker of Quentaro.%2</translation>
    </message>
    <message>
        <source> --- Quentaro.49  : /s:49 wird geladen --- </source>
        <translation> --- Quentaro.49: loading /s:49 --- </translation>
    </message>
    <message>
        <source> --- Es wird mit der internen, deutschen Tarif-Tabelle gearbeitet --- </source>
        <translation> --- Working with the built-in German tariff table --- </translation>
    </message>
    <message>
        <source>Popup - Menüs : Hier Klicken</source>
        <translation>Menus: click here</translation>
    </message>
    <message>
        <source>Quentaro kann die Einstellungsdatei %1 nicht lesen. Dieser Lauf arbeitet mit Grundwerten und schreibt die Datei nicht: Kontostand und Einstellungen dieses Laufs werden nicht gespeichert, die Datei bleibt, wie sie ist. Bitte die Leserechte der Datei richten (z. B. chmod 644) und Quentaro danach neu starten; erst ein neuer Start liest die Datei und speichert wieder.</source>
        <translation>Quentaro cannot read the settings file %1. This run works with default values and does not write the file: the account and the settings of this run are not saved, the file stays as it is. Please put the read permission of the file right (e.g. chmod 644) and then start Quentaro again; only a new start reads the file and saves again.</translation>
    </message>
    <message>
        <source>Die Protokolldatei %1 war beschädigt. Sie wurde als %2 aufbewahrt; Quentaro beginnt ein neues Protokoll.</source>
        <translation>The log file %1 was damaged. It was kept as %2; Quentaro begins a new log.</translation>
    </message>
    <message>
        <source>Quentaro kann die Einstellungsdatei %1 nicht schreiben. Kontostand und Einstellungen dieses Laufs werden nicht gespeichert.</source>
        <translation>Quentaro cannot write the settings file %1. The account and the settings of this run are not saved.</translation>
    </message>
    <message>
        <source>am %1 um %2</source>
        <translation>on %1 at %2</translation>
    </message>
    <message>
        <source>bis zum %1 um %2</source>
        <translation>up to %1 at %2</translation>
    </message>
    <message>
        <source>Der letzte Lauf von Quentaro endete ohne sein Programmende (Absturz, Stromausfall oder Abbruch).</source>
        <translation>The last run of Quentaro ended without its program end (crash, power cut or kill).</translation>
    </message>
    <message>
        <source>Die damals laufende Sitzung stand im Protokoll %1, im Kontostand erst %2. Aus dem Protokoll nachgebucht: %3 Online-Kosten, %4 Telefonkosten, %5 Online-Zeit. Die Sitzung ist %1 in Protokoll und Kontostand gebucht.</source>
        <translation>The session running then was in the log %1, in the account only %2. Booked afterwards from the log: %3 online costs, %4 telephone costs, %5 online time. The session is booked %1 in the log and the account.</translation>
    </message>
    <message>
        <source>Die damals laufende Sitzung steht im Protokoll %1, im Kontostand nur %2; der Rest konnte nicht nachgebucht werden, weil die Einstellungsdatei keine Änderung annimmt.</source>
        <translation>The session running then is in the log %1, in the account only %2; the rest could not be booked afterwards because the settings file takes no change.</translation>
    </message>
    <message>
        <source>Von der damals laufenden Sitzung (Beginn %1) ist nichts gespeichert.</source>
        <translation>Nothing is saved of the session running then (begun %1).</translation>
    </message>
    <message>
        <source>Die damals laufende Sitzung ist bis zur letzten Sicherung %1 im Kontostand gebucht.</source>
        <translation>The session running then is booked in the account up to the last save %1.</translation>
    </message>
    <message>
        <source>Die damals laufende Sitzung ist bis zur letzten Sicherung %1 in Protokoll und Kontostand gebucht.</source>
        <translation>The session running then is booked in the log and the account up to the last save %1.</translation>
    </message>
    <message>
        <source>Laden : %1</source>
        <translation>Loading : %1</translation>
    </message>
    <message>
        <source>Quentaro kann die Einstellungsdatei %1 nicht anlegen; dieser Lauf beginnt mit den Grundwerten.</source>
        <translation>Quentaro cannot create the settings file %1; this run starts with the defaults.</translation>
    </message>
    <message>
        <source>Die damals laufende Sitzung stand im Protokoll %1, im Kontostand erst %2. Aus dem Protokoll nachgebucht: %3 Online-Kosten, %4 Telefonkosten, %5 Online-Zeit, %6 Datenvolumen. Die Sitzung ist %1 in Protokoll und Kontostand gebucht.</source>
        <translation>The session running then was in the log %1, in the account only %2. Booked afterwards from the log: %3 online costs, %4 telephone costs, %5 online time, %6 data volume. The session is booked %1 in the log and the account.</translation>
    </message>
</context>
<context>
    <name>TariffPicture</name>
    <message>
        <source>%1-Tarif : %2, Stunde: %3, Frei: %4</source>
        <translation>%1 fee: %2, per hour: %3, free hours: %4</translation>
    </message>
    <message>
        <source>%1%2-Zone, %3-Tarif</source>
        <translation>%1%2 zone, %3</translation>
    </message>
    <message>
        <source>%1 sec</source>
        <translation>%1 sec</translation>
    </message>
</context>
<context>
    <name>TariffScript</name>
    <message>
        <source>Ungültiges Datum für die Tarifberechnung</source>
        <translation>Invalid date for the tariff calculation</translation>
    </message>
    <message>
        <source>Fehler in %1 Reduziert/Feiertage</source>
        <translation>Error in %1 Reduziert/Feiertage</translation>
    </message>
    <message>
        <source>Fehler in %1 Tarife</source>
        <translation>Error in %1 Tarife</translation>
    </message>
    <message>
        <source>Ungültiger Zeitpunkt für die Tarifberechnung</source>
        <translation>Invalid moment for the tariff calculation</translation>
    </message>
    <message>
        <source>Überlauf bei der Kostenberechnung</source>
        <translation>Overflow in the cost calculation</translation>
    </message>
    <message>
        <source>Kein Preis für Tarif %1 in Zone %2</source>
        <translation>No price for rate %1 in zone %2</translation>
    </message>
    <message>
        <source>»%1« ist keine Uhrzeit: hh:mm von 00:00 bis 23:59 erwartet</source>
        <translation>&quot;%1&quot; is no time of day: hh:mm from 00:00 to 23:59 expected</translation>
    </message>
    <message>
        <source>»%1«: Sekunden je Einheit als Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 11.5</source>
        <translation>&quot;%1&quot;: seconds per unit expected as a number with a point as the decimal sign, e.g. 11.5</translation>
    </message>
    <message>
        <source>»%1«: Sekunden je Einheit müssen größer als 0 sein</source>
        <translation>&quot;%1&quot;: seconds per unit must be greater than 0</translation>
    </message>
    <message>
        <source>»%1«: Zahl zu groß</source>
        <translation>&quot;%1&quot;: number too large</translation>
    </message>
    <message>
        <source>Fehler in %1 Abschnitt : %2, Parameter : %3</source>
        <translation>Error in %1 section : %2, parameter : %3</translation>
    </message>
    <message>
        <source>%1 Einträge in [%2], höchstens %3 erlaubt</source>
        <translation>%1 entries in [%2], at most %3 allowed</translation>
    </message>
    <message>
        <source>Die Namen in [%1] sind zusammen zu lang: %2 Zeichen mit Trennzeichen, höchstens %3 erlaubt</source>
        <translation>The names in [%1] are too long together: %2 characters with separators, at most %3 allowed</translation>
    </message>
    <message>
        <source>%1: Zahl zu groß</source>
        <translation>%1: number too large</translation>
    </message>
    <message>
        <source>%1: ganze Zahl erwartet, z. B. %2</source>
        <translation>%1: a whole number expected, e.g. %2</translation>
    </message>
    <message>
        <source>%1: %2 Zeichen, höchstens %3 erlaubt</source>
        <translation>%1: %2 characters, at most %3 allowed</translation>
    </message>
    <message>
        <source>Zahl mit Punkt als Dezimalzeichen erwartet, z. B. 0.12</source>
        <translation>a number with a point as the decimal sign expected, e.g. 0.12</translation>
    </message>
    <message>
        <source>höchstens %1 Zeichen erwartet, z. B. 0.12</source>
        <translation>at most %1 characters expected, e.g. 0.12</translation>
    </message>
    <message>
        <source>Preis einer Einheit von 0 an erwartet, z. B. 0.12</source>
        <translation>a unit price of 0 or more expected, e.g. 0.12</translation>
    </message>
    <message>
        <source>»%1«: Zeitraum hh:mm-hh:mm erwartet, z. B. 09:00-11:59</source>
        <translation>&quot;%1&quot;: a range hh:mm-hh:mm expected, e.g. 09:00-11:59</translation>
    </message>
    <message>
        <source>mehr als 3 Zeiträume an Werktagen (einer über Mitternacht zählt doppelt)</source>
        <translation>more than 3 ranges on workdays (one past midnight counts twice)</translation>
    </message>
    <message>
        <source>mehr als 3 Zeiträume an Sa/So und Feiertagen (einer über Mitternacht zählt doppelt)</source>
        <translation>more than 3 ranges on Saturdays, Sundays and holidays (one past midnight counts twice)</translation>
    </message>
    <message>
        <source>nach »%1« fehlt ein Zeitraum</source>
        <translation>a range is missing after &quot;%1&quot;</translation>
    </message>
    <message>
        <source>nur ein »/« erlaubt, vor den Zeiten für Sa/So und Feiertage</source>
        <translation>only one &quot;/&quot; allowed, before the times for Saturdays, Sundays and holidays</translation>
    </message>
    <message>
        <source>»%1« nach dem Zeitraum: nur »|«, »/« oder ein Kommentar nach »;« erlaubt, ohne Leerzeichen davor</source>
        <translation>&quot;%1&quot; after the range: only &quot;|&quot;, &quot;/&quot; or a comment after &quot;;&quot; allowed, without spaces before it</translation>
    </message>
    <message>
        <source>Datum TT.MM oder OSTERN mit Abstand in Tagen erwartet, z. B. 24.12 oder OSTERN-2</source>
        <translation>a date DD.MM or OSTERN with a distance in days expected, e.g. 24.12 or OSTERN-2</translation>
    </message>
    <message>
        <source>Zahl zu groß</source>
        <translation>number too large</translation>
    </message>
    <message>
        <source>den %1. gibt es nicht in jedem Jahr; Tag und Monat eines Datums erwartet, z. B. 24.12</source>
        <translation>%1. does not exist in every year; day and month of a date expected, e.g. 24.12</translation>
    </message>
    <message>
        <source>den %1. gibt es nicht; Tag und Monat eines Datums erwartet, z. B. 24.12</source>
        <translation>%1. does not exist; day and month of a date expected, e.g. 24.12</translation>
    </message>
    <message>
        <source>Ländercode in %1 paßt nicht zum Filenamen</source>
        <translation>The country code in %1 does not match the file name</translation>
    </message>
    <message>
        <source>%1: Tagesregel 0 bis 4 erwartet</source>
        <translation>%1: day rule 0 to 4 expected</translation>
    </message>
    <message>
        <source>Der Abschnitt [Tarife] nennt keinen Tarif</source>
        <translation>The section [Tarife] names no rate</translation>
    </message>
    <message>
        <source>Der Abschnitt [TarifZonen] nennt keine Zone</source>
        <translation>The section [TarifZonen] names no zone</translation>
    </message>
    <message>
        <source>%1 Preisspalten, höchstens %2 erlaubt</source>
        <translation>%1 price columns, at most %2 allowed</translation>
    </message>
    <message>
        <source>%1: %2 Preise erwartet (Sekunden je Einheit, einer je Tarif, dann einer je Tarif für Spezial und Feiertag), %3 gefunden</source>
        <translation>%1: %2 prices expected (seconds per unit, one per rate, then one per rate for special days and holidays), %3 found</translation>
    </message>
    <message>
        <source>%1: %2 Preise erwartet (Sekunden je Einheit, einer je Tarif), %3 gefunden</source>
        <translation>%1: %2 prices expected (seconds per unit, one per rate), %3 found</translation>
    </message>
</context>
<context>
    <name>UiLanguage</name>
    <message>
        <source>%1: Die Übersetzung %2.qm fehlt in %3; ihre Texte bleiben deutsch.</source>
        <translation>%1: the translation %2.qm is missing in %3; its texts stay German.</translation>
    </message>
</context>
<context>
    <name>YearChart</name>
    <message>
        <source>Monatssummen : %1 und Telefon</source>
        <translation>Monthly totals: %1 and telephone</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>Mär</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>Okt</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>Dez</source>
        <translation>Dec</translation>
    </message>
    <message>
        <source>Akt</source>
        <extracomment>Three letters under the bar of the current month, beside the month names</extracomment>
        <translation>Now</translation>
    </message>
    <message>
        <source>Fehler in Quentaro.INI Abschnitt : JahresWerte</source>
        <translation>Error in Quentaro.INI section : JahresWerte</translation>
    </message>
</context>
</TS>
