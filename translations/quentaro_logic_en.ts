<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>UiLanguage</name>
    <message>
        <source>%1: Die Übersetzung %2.qm fehlt in %3; ihre Texte bleiben deutsch.</source>
        <translation>%1: the translation %2.qm is missing in %3; its texts stay German.</translation>
    </message>
</context>
</TS>
