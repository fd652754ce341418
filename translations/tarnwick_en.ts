<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>SearchDialog</name>
    <message>
        <source>検索結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message numerus="yes">
        <source>%n個</source>
        <translation>
            <numerusform>%n map</numerusform>
            <numerusform>%n maps</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>マップ検索</source>
        <translation>Map Search</translation>
    </message>
    <message>
        <source>検索条件・詳細設定</source>
        <translation>Conditions and details</translation>
    </message>
    <message>
        <source>検索条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>Mobの種族が全て一致</source>
        <translation>All mobs of one race</translation>
    </message>
    <message>
        <source>Mobのサイズが全て一致</source>
        <translation>All mobs of one size</translation>
    </message>
    <message>
        <source>Mobの属性が全て一致</source>
        <translation>All mobs of one element</translation>
    </message>
    <message>
        <source>詳細-種族</source>
        <translation>By race</translation>
    </message>
    <message>
        <source>詳細-サイズ</source>
        <translation>By size</translation>
    </message>
    <message>
        <source>詳細-属性</source>
        <translation>By element</translation>
    </message>
    <message>
        <source>草属性のMobは除外</source>
        <translation>Leave out plants</translation>
    </message>
    <message>
        <source>BOSS属性のMobは除外</source>
        <translation>Leave out bosses</translation>
    </message>
    <message>
        <source>要求Fleeの上限</source>
        <translation>Flee limit</translation>
    </message>
    <message>
        <source>要求Hitの上限</source>
        <translation>Hit limit</translation>
    </message>
    <message>
        <source>詳細設定</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>種族</source>
        <translation>Race</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Element</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Mob検索</source>
        <translation>Mob Search</translation>
    </message>
    <message>
        <source>検索条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>Mob名</source>
        <translation>Mob name</translation>
    </message>
    <message>
        <source>アイテム名</source>
        <translation>Item name</translation>
    </message>
    <message>
        <source>部分一致有効</source>
        <translation>Partial match</translation>
    </message>
</context>
</TS>
