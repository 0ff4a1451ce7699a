<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Ravemo</name>
    <message>
        <source>Simulation eines Offline-Readers Auftrag Neu : %ON Ende %DB   Der Start erfolgt autom. über Quentaro, Online-Ende : Klick COM Toggle</source>
        <translation>Simulation of an offline reader  New job: %ON End %DB   Quentaro starts it automatically, online end: click COM Toggle</translation>
    </message>
    <message>
        <source>AUS</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>COM-Port Nr. (1 - 4)</source>
        <translation>COM port no. (1 - 4)</translation>
    </message>
    <message>
        <source>COM Toggle</source>
        <translation>COM Toggle</translation>
    </message>
    <message>
        <source>Offline-Reader Simulation 32bit</source>
        <translation>Offline Reader Simulation 32-bit</translation>
    </message>
    <message>
        <source>COM-Port Nr.</source>
        <translation>COM port no.</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Online</source>
        <translation>&amp;Online</translation>
    </message>
    <message>
        <source>&amp;NEU</source>
        <translation>&amp;NEW</translation>
    </message>
    <message>
        <source>AN</source>
        <translation>ON</translation>
    </message>
    <message>
        <source>AN+</source>
        <translation>ON+</translation>
    </message>
</context>
<context>
    <name>Ravemo32</name>
    <message>
        <source>Aufruf: Ravemo32 [Port]

Belegt auf Klick &quot;COM Toggle&quot; eine serielle Schnittstelle und gibt sie beim nächsten Klick
wieder frei, damit Quentaro95 im automatischen Modus eine Sitzung misst.

  Port   eine Zahl n für COMn (/dev/ttyS(n-1), 2 ist /dev/ttyS1) oder ein Gerätepfad
         wie /dev/ttyUSB0; alle Argumente zusammen werden der Text des Feldes.

Umgebung:
  RAVEMO_LOCK_DIR   Ordner der UUCP-Sperrdateien LCK..&lt;Gerät&gt; (sonst /var/lock);
                    ist er nicht beschreibbar, wird die Schnittstelle ohne Sperrdatei belegt.

  --help      diese Hilfe zeigen
  --version   die Version zeigen
</source>
        <translation>Usage: Ravemo32 [PORT]

Holds a serial port on a click on &quot;COM Toggle&quot; and lets it go again on the next click,
so that Quentaro95 in its automatic mode times a session.

  PORT   a number n for COMn (/dev/ttyS(n-1), 2 is /dev/ttyS1) or a device path
         such as /dev/ttyUSB0; all arguments together become the text of the field.

Environment:
  RAVEMO_LOCK_DIR   folder of the UUCP lock files LCK..&lt;device&gt; (else /var/lock);
                    where it cannot be written, the port is held without a lock file.

  --help      show this help
  --version   show the version
</translation>
    </message>
</context>
</TS>
