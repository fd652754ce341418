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
    <name>TForm1</name>
    <message>
        <source>マップ画像</source>
        <translation>Map picture</translation>
    </message>
    <message>
        <source>マップ選択</source>
        <translation>Map selection</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>ﾏｯﾌﾟ</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>マップ検索</source>
        <translation>Map Search</translation>
    </message>
    <message>
        <source>Mob検索</source>
        <translation>Mob Search</translation>
    </message>
    <message>
        <source>Mobデータ表示</source>
        <translation>Show mob data</translation>
    </message>
    <message>
        <source>最前面表示</source>
        <translation>Stay on top</translation>
    </message>
    <message>
        <source>アスペクト比を維持</source>
        <translation>Keep aspect ratio</translation>
    </message>
    <message>
        <source>半透過で表示</source>
        <translation>Translucent</translation>
    </message>
    <message>
        <source>Waylandでは最前面に固定できません</source>
        <translation>Wayland keeps no window on top</translation>
    </message>
    <message>
        <source>Waylandでは半透過で表示できません</source>
        <translation>Wayland shows no window translucent</translation>
    </message>
    <message>
        <source>選択リスト表示</source>
        <translation>Show selection bar</translation>
    </message>
    <message>
        <source>言語 (Language)</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>マップ検索...</source>
        <translation>Map Search...</translation>
    </message>
    <message>
        <source>Mob検索...</source>
        <translation>Mob Search...</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>表示言語は次回の起動から切り替わります。</source>
        <translation>The interface language changes at the next start.</translation>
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
        <translation>Race</translation>
    </message>
    <message>
        <source>詳細-サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>詳細-属性</source>
        <translation>Element</translation>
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
    <name>TForm3</name>
    <message>
        <source>mobデータ</source>
        <translation>Mob data</translation>
    </message>
    <message>
        <source>Mobデータ</source>
        <translation>Mob data</translation>
    </message>
    <message>
        <source>データ表示形式</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>簡易</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>詳細</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>ドロップアイテム表示</source>
        <translation>Show drop items</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>the map&apos;s key, then its mob count or the notice</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 昇順</source>
        <comment>a column heading in full</comment>
        <translation>%1, ascending</translation>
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
<context>
    <name>Texts</name>
    <message>
        <source>リストのインデックスが範囲を超えています (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>ファイル %1 は開けません</source>
        <translation>Cannot open file %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>ビットマップイメージが不正です</source>
        <translation>Invalid bitmap image</translation>
    </message>
    <message>
        <source>マップテーブルエラー</source>
        <translation>Map table error</translation>
    </message>
    <message>
        <source>Mobテーブルエラー</source>
        <translation>Mob table error</translation>
    </message>
    <message>
        <source>アイテムテーブルエラー</source>
        <translation>Item table error</translation>
    </message>
    <message>
        <source>マップ画像がありません</source>
        <translation>No map picture</translation>
    </message>
    <message>
        <source>マップ対応データがありません</source>
        <translation>No mob data for this map</translation>
    </message>
    <message numerus="yes">
        <source>Mob %n体</source>
        <translation>
            <numerusform>%n mob</numerusform>
            <numerusform>%n mobs</numerusform>
        </translation>
    </message>
    <message>
        <source>BOSS属性 </source>
        <translation>Boss</translation>
    </message>
    <message>
        <source>草属性 </source>
        <translation>Plant</translation>
    </message>
    <message>
        <source>遠距離攻撃</source>
        <translation>Ranged attack</translation>
    </message>
    <message>
        <source>BOSS属性 遠距離攻撃</source>
        <translation>Boss, ranged attack</translation>
    </message>
    <message>
        <source>草属性 遠距離攻撃</source>
        <translation>Plant, ranged attack</translation>
    </message>
    <message>
        <source>mob名</source>
        <comment>column heading</comment>
        <translation>Mob</translation>
    </message>
    <message>
        <source>mob名</source>
        <comment>column heading in full</comment>
        <translation>Mob name</translation>
    </message>
    <message>
        <source>種族</source>
        <comment>column heading</comment>
        <translation>Race</translation>
    </message>
    <message>
        <source>種族</source>
        <comment>column heading in full</comment>
        <translation>Race</translation>
    </message>
    <message>
        <source>属性</source>
        <comment>column heading</comment>
        <translation>Elem.</translation>
    </message>
    <message>
        <source>属性</source>
        <comment>column heading in full</comment>
        <translation>Element</translation>
    </message>
    <message>
        <source>Cri減</source>
        <comment>column heading</comment>
        <translation>Cri.R</translation>
    </message>
    <message>
        <source>Cri減</source>
        <comment>column heading in full</comment>
        <translation>Crit. reduction</translation>
    </message>
    <message>
        <source>備考</source>
        <comment>column heading</comment>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>備考</source>
        <comment>column heading in full</comment>
        <translation>Remarks</translation>
    </message>
</context>
</TS>
