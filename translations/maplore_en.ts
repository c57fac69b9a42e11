<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ClassGridView</name>
    <message numerus="yes">
        <source>%n pupils</source>
        <translation>
            <numerusform>%n pupil</numerusform>
            <numerusform>%n pupils</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ClassRules</name>
    <message numerus="yes">
        <source>%n times</source>
        <translation>
            <numerusform>%n time</numerusform>
            <numerusform>%n times</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pupils</source>
        <translation>
            <numerusform>%n pupil</numerusform>
            <numerusform>%n pupils</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GameReview</name>
    <message numerus="yes">
        <source>%1, %n times</source>
        <translation>
            <numerusform>%1, %n time</numerusform>
            <numerusform>%1, %n times</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PracticeSummary</name>
    <message numerus="yes">
        <source>%n capitals</source>
        <translation>
            <numerusform>%n capital</numerusform>
            <numerusform>%n capitals</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n provinces</source>
        <translation>
            <numerusform>%n province</numerusform>
            <numerusform>%n provinces</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Practised %1 in %n questions</source>
        <translation>
            <numerusform>Practised %1 in %n question</numerusform>
            <numerusform>Practised %1 in %n questions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScoreChart</name>
    <message numerus="yes">
        <source>%n finished games from %1 to %2, scores from %3 to %4</source>
        <translation>
            <numerusform>%n finished game from %1 to %2, scores from %3 to %4</numerusform>
            <numerusform>%n finished games from %1 to %2, scores from %3 to %4</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ScoreSummary</name>
    <message numerus="yes">
        <source>%n Provinces wrong</source>
        <translation>
            <numerusform>%n Provinces wrong</numerusform>
            <numerusform>%n Provinces wrong</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>-%n points</source>
        <translation>
            <numerusform>-%n points</numerusform>
            <numerusform>-%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Time Bonus = %1 points</source>
        <translation>
            <numerusform>Time Bonus = %1 points</numerusform>
            <numerusform>Time Bonus = %1 points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mega Bonus for All Provinces = %n points</source>
        <translation>
            <numerusform>Mega Bonus for All Provinces = %n points</numerusform>
            <numerusform>Mega Bonus for All Provinces = %n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your Score = %n points</source>
        <translation>
            <numerusform>Your Score = %n points</numerusform>
            <numerusform>Your Score = %n points</numerusform>
        </translation>
    </message>
</context>
</TS>
