<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>ギブアップ</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>書き込み</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>ステージ%1 メインの絵（2ページ目ではクリア画像）</source>
        <translation>Stage %1 main picture (finish picture on page 2)</translation>
    </message>
    <message>
        <source>ステージ%1 もう一枚の絵</source>
        <translation>Stage %1 second picture</translation>
    </message>
    <message>
        <source>ステージ%1 クリア画像のファイル</source>
        <translation>Stage %1 finish picture file</translation>
    </message>
    <message>
        <source>ステージ%1 メインの絵のファイル</source>
        <translation>Stage %1 main picture file</translation>
    </message>
    <message>
        <source>ステージ%1 もう一枚の絵のファイル</source>
        <translation>Stage %1 second picture file</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>ステージクリア</source>
        <translation>Stage clear</translation>
    </message>
    <message>
        <source>前のページ</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>次のページ</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>ステージ%1 クリア時にクリア画像を出す</source>
        <translation>Stage %1: show the finish picture when the stage is cleared</translation>
    </message>
    <message>
        <source>残り時間</source>
        <translation>Time left</translation>
    </message>
    <message>
        <source>スコア</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>ハイスコア</source>
        <translation>High score</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>ライフ</source>
        <translation>Life</translation>
    </message>
    <message>
        <source>パズルの盤面</source>
        <translation>Puzzle board</translation>
    </message>
    <message>
        <source>%1行 %2列</source>
        <translation>row %1, column %2</translation>
    </message>
    <message>
        <source>%1行 %2列：正しい位置</source>
        <translation>row %1, column %2: in place</translation>
    </message>
    <message>
        <source>%1行 %2列：%3行 %4列のピース</source>
        <translation>row %1, column %2: piece of row %3, column %4</translation>
    </message>
    <message>
        <source>残り時間 %1</source>
        <translation>Time left %1</translation>
    </message>
    <message>
        <source>ステージ%1 Returnキーで開始</source>
        <translation>Stage %1. Press Return to start</translation>
    </message>
    <message>
        <source>%1枚中 %2枚が正しい位置</source>
        <translation>%2 of %1 pieces in place</translation>
    </message>
    <message>
        <source>%1枚中 %2枚が正しい位置 もう一枚の絵</source>
        <translation>%2 of %1 pieces in place, other picture</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Congratulations! 全ステージクリア</source>
        <translation>Congratulations! All stages cleared</translation>
    </message>
    <message>
        <source>タイム %1 ライフ %2 トータル %3</source>
        <translation>Time %1, life %2, total %3</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
    <message>
        <source>シャッフル終了</source>
        <translation>Shuffled</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resumed</translation>
    </message>
    <message>
        <source>絵が切り替わった</source>
        <translation>The picture changed</translation>
    </message>
    <message>
        <source>ライフ %1 残り時間 %2</source>
        <translation>Life %1, time left %2</translation>
    </message>
    <message>
        <source>%1と%2を入れ替え</source>
        <translation>Swapped %1 and %2</translation>
    </message>
    <message>
        <source>%1 正しい位置</source>
        <translation>%1 in place</translation>
    </message>
    <message>
        <source>選択 %1</source>
        <translation>Picked %1</translation>
    </message>
    <message>
        <source>選択を解除 %1</source>
        <translation>Dropped %1</translation>
    </message>
    <message>
        <source>ハイスコア更新 %1</source>
        <translation>New high score %1</translation>
    </message>
    <message>
        <source>使う部分：%1, %2 から %3×%3</source>
        <translation>Part used: %3×%3 from %1, %2</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>%1 に書き込めません (%2)</source>
        <translation>Cannot write %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AudioLibraries</name>
    <message>
        <source>ライブラリ &quot;%1&quot; を読み込めません (%2)。</source>
        <translation>Cannot load the library &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>ライブラリに関数 &quot;%1&quot; がありません。</source>
        <translation>The library has no function &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Bitmap</name>
    <message>
        <source>ファイルを読み込めません</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>%1 ビット、圧縮方式 %2 のビットマップには対応していません</source>
        <translation>bitmaps of %1 bits with compression %2 are not supported</translation>
    </message>
    <message>
        <source>ビットフィールドがありません</source>
        <translation>the bit fields are missing</translation>
    </message>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>the file is cut short</translation>
    </message>
</context>
<context>
    <name>BmpCheck</name>
    <message>
        <source>ファイルが途中で切れています: %1 バイト必要、%2 バイトしかありません</source>
        <translation>the file is cut short: %1 bytes needed, only %2 present</translation>
    </message>
    <message>
        <source>%1 はビットマップとして読み込めません (%2)</source>
        <translation>%1 cannot be read as a bitmap (%2)</translation>
    </message>
    <message>
        <source>BMP の見出しがありません</source>
        <translation>the BMP header is missing</translation>
    </message>
    <message>
        <source>情報ヘッダの大きさ %1 は不正です</source>
        <translation>an information header of size %1 is invalid</translation>
    </message>
    <message>
        <source>大きさ %1×%2 は扱えません</source>
        <translation>a size of %1×%2 cannot be handled</translation>
    </message>
</context>
<context>
    <name>CdDevice</name>
    <message>
        <source>キューシート &quot;%1&quot; のトラックの時間がCDの長さ（100分）を超えています。</source>
        <translation>The tracks of the cue sheet &quot;%1&quot; run longer than a CD (100 minutes).</translation>
    </message>
    <message>
        <source>一時フォルダを作れません (%1)。</source>
        <translation>Cannot make a temporary folder (%1).</translation>
    </message>
    <message>
        <source>一時フォルダ %1 に書き込めません。</source>
        <translation>Cannot write into the temporary folder %1.</translation>
    </message>
</context>
<context>
    <name>CueSheet</name>
    <message>
        <source>キューシート &quot;%1&quot; は使えません（%2）。</source>
        <translation>The cue sheet &quot;%1&quot; cannot be used (%2).</translation>
    </message>
    <message>
        <source>%1 行目が読めません</source>
        <translation>line %1 cannot be read</translation>
    </message>
    <message>
        <source>データファイルが二つ以上あります</source>
        <translation>it names more than one data file</translation>
    </message>
    <message>
        <source>データファイルの形式 %1 には対応していません。BINARY だけです</source>
        <translation>data files of type %1 are not supported, only BINARY</translation>
    </message>
    <message>
        <source>TRACK の前に FILE 行がありません</source>
        <translation>there is no FILE line before the first TRACK</translation>
    </message>
    <message>
        <source>トラックが %1 を超えています</source>
        <translation>it has more than %1 tracks</translation>
    </message>
    <message>
        <source>トラック番号が 1 から順に並んでいません（%1 行目の TRACK %2）</source>
        <translation>the tracks are not numbered 1, 2, 3 … in order (TRACK %2 on line %1)</translation>
    </message>
    <message>
        <source>トラック %1 の形式 %2 には対応していません</source>
        <translation>track %1 has the unsupported mode %2</translation>
    </message>
    <message>
        <source>FILE 行がありません</source>
        <translation>it has no FILE line</translation>
    </message>
    <message>
        <source>トラックがありません</source>
        <translation>it has no tracks</translation>
    </message>
    <message>
        <source>トラック %1 に INDEX 01 がありません</source>
        <translation>track %1 has no INDEX 01</translation>
    </message>
    <message>
        <source>トラック %1 の時間が前より後になっていません</source>
        <translation>the times of track %1 do not come after those before it</translation>
    </message>
    <message>
        <source>トラック %1 がデータファイル %2 の外にあります</source>
        <translation>track %1 lies outside the data file %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>DocumentOpener</name>
    <message>
        <source>%1 がありません</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 が失敗しました: 終了コード %2</source>
        <translation>%1 failed: exit code %2</translation>
    </message>
</context>
<context>
    <name>FramePreview</name>
    <message>
        <source>使う部分の枠</source>
        <translation>Frame of the part to use</translation>
    </message>
</context>
<context>
    <name>Guard</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>処理を続けられません (%1)</source>
        <translation>Cannot go on (%1)</translation>
    </message>
</context>
<context>
    <name>Heif</name>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>大きさ %1×%2 は扱えません</source>
        <translation>a size of %1×%2 cannot be handled</translation>
    </message>
    <message>
        <source>画像の大きさが食い違っています</source>
        <translation>the picture&apos;s sizes disagree</translation>
    </message>
    <message>
        <source>この色の形は扱えません</source>
        <translation>this colour layout cannot be handled</translation>
    </message>
</context>
<context>
    <name>Jpeg</name>
    <message>
        <source>展開するメモリが足りません (許した %1 MB を超えます)</source>
        <translation>not enough memory to decode (more than the allowed %1 MB)</translation>
    </message>
    <message>
        <source>%1×%2 ドットは大きすぎます</source>
        <translation>%1×%2 pixels is too large</translation>
    </message>
    <message>
        <source>データが途中で終わっています</source>
        <translation>the data ends early</translation>
    </message>
    <message>
        <source>%1: JPEG を読み込めません (%2)</source>
        <translation>%1: cannot read the JPEG (%2)</translation>
    </message>
    <message>
        <source>スキャンが %1 を超えています (画像の作りが異常です)</source>
        <translation>more than %1 scans (the picture is built abnormally)</translation>
    </message>
</context>
<context>
    <name>MidiDevice</name>
    <message>
        <source>音色ファイル &quot;%1&quot; を読み込めません。</source>
        <translation>Cannot load the sound font &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>MidiFile</name>
    <message>
        <source>MIDIファイル &quot;%1&quot; が見つかりません。</source>
        <translation>The MIDI file &quot;%1&quot; was not found.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は正しいMIDIファイルではありません。</source>
        <translation>&quot;%1&quot; is not a valid MIDI file.</translation>
    </message>
    <message>
        <source>MIDIファイル &quot;%1&quot; は大きすぎます（鳴らすには %2 MB 要りますが、%3 MB までです）。</source>
        <translation>The MIDI file &quot;%1&quot; is too large (playing it takes %2 MB; at most %3 MB may be used).</translation>
    </message>
</context>
<context>
    <name>PickerPlaces</name>
    <message>
        <source>ホーム</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>ピクチャ</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>デスクトップ</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>ダウンロード</source>
        <translation>Downloads</translation>
    </message>
</context>
<context>
    <name>PictureBudget</name>
    <message>
        <source>メモリが足りません: 展開に %1 MB 要りますが、画像に使えるのは %2 MB までです</source>
        <translation>Out of memory: decoding needs %1 MB, but pictures may use at most %2 MB</translation>
    </message>
    <message>
        <source>メモリが足りません: 展開に %1 MB 要りますが、ほかの画像の展開に使われています。しばらくしてからもう一度お試しください</source>
        <translation>Out of memory: decoding needs %1 MB, which other pictures being decoded hold now. Please try again in a moment</translation>
    </message>
</context>
<context>
    <name>PictureDecoders</name>
    <message>
        <source>読み込み中…</source>
        <translation>Loading…</translation>
    </message>
</context>
<context>
    <name>PictureDialog</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>中央で最大(&amp;W)</source>
        <translation>&amp;Widest square in the middle</translation>
    </message>
    <message>
        <source>中央で最大</source>
        <translation>Widest square in the middle</translation>
    </message>
    <message>
        <source>左上に戻す(&amp;R)</source>
        <translation>&amp;Reset to top left</translation>
    </message>
    <message>
        <source>左上に戻す</source>
        <translation>Reset to top left</translation>
    </message>
    <message>
        <source>全体が使われます</source>
        <translation>The whole picture is used</translation>
    </message>
    <message>
        <source>左上の %1×%1 が縮小せずに使われます</source>
        <translation>The top left %1×%1 is used unscaled</translation>
    </message>
    <message>
        <source>枠の中（左上の %1×%1）が使われます</source>
        <translation>The framed part (top left %1×%1) is used</translation>
    </message>
    <message>
        <source>枠の中（%1, %2 から %3×%3）が使われます</source>
        <translation>The framed part (%3×%3 from %1, %2) is used</translation>
    </message>
    <message>
        <source>枠の中（%1, %2 から %3×%3）が %4×%4 に縮小されて使われます</source>
        <translation>The framed part (%3×%3 from %1, %2) is scaled down to %4×%4</translation>
    </message>
    <message>
        <source>%1 × %2 ドット
%3</source>
        <translation>%1 × %2 pixels
%3</translation>
    </message>
    <message>
        <source>表示できません
%1</source>
        <translation>Cannot show this picture
%1</translation>
    </message>
    <message>
        <source>アドレス:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>上のフォルダへ (Alt+↑)</source>
        <translation>Up one folder (Alt+↑)</translation>
    </message>
    <message>
        <source>上のフォルダへ</source>
        <translation>Up one folder</translation>
    </message>
    <message>
        <source>ファイルの一覧</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>ファイル名(&amp;N):</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>ファイルの種類:</source>
        <translation>Files of type:</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <translation>%1 file</translation>
    </message>
    <message>
        <source>場所</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>。</source>
        <translation>. </translation>
    </message>
</context>
<context>
    <name>PictureFile</name>
    <message>
        <source>%1 は画像として大きすぎます (%2 MB。読み込めるのは %3 MB まで)</source>
        <translation>%1 is too large for a picture (%2 MB; at most %3 MB can be read)</translation>
    </message>
</context>
<context>
    <name>PictureFormat</name>
    <message>
        <source>空のファイル</source>
        <translation>an empty file</translation>
    </message>
    <message>
        <source>不明な形式 (先頭 %1)</source>
        <translation>an unknown format (starting with %1)</translation>
    </message>
    <message>
        <source>%1 は読み込めない形式です: %2。読み込める形式は %3 です</source>
        <translation>%1 is in a format the game cannot read: %2. The game reads %3</translation>
    </message>
    <message>
        <source>%1: %2 を読み込めません (%3)</source>
        <translation>%1: cannot read the %2 picture (%3)</translation>
    </message>
</context>
<context>
    <name>PictureReader</name>
    <message>
        <source>%1 を最後まで読み込めません</source>
        <translation>Cannot read %1 to the end</translation>
    </message>
    <message>
        <source>%1 はビットマップとして読み込めません</source>
        <translation>%1 cannot be read as a bitmap</translation>
    </message>
    <message>
        <source>大きさ %1×%2 は扱えません</source>
        <translation>a size of %1×%2 cannot be handled</translation>
    </message>
</context>
<context>
    <name>PictureSetWrite</name>
    <message>
        <source>画像を書き込んでいます…</source>
        <translation>Writing the pictures…</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>中止しています…</source>
        <translation>Stopping…</translation>
    </message>
</context>
<context>
    <name>PictureSetWriter</name>
    <message>
        <source>%1 の画像を読み込めません。
%2</source>
        <translation>Cannot read the picture for %1.
%2</translation>
    </message>
</context>
<context>
    <name>PieceHint</name>
    <message>
        <source>ピースが似ていて見分けにくい画像です。枠を動かすか広げてください</source>
        <translation>The pieces of this picture look alike and are hard to tell apart. Move or widen the frame</translation>
    </message>
</context>
<context>
    <name>Png</name>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>この PNG の画素の形は扱えません</source>
        <translation>this PNG&apos;s pixel layout cannot be handled</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>%1 はフォルダです</source>
        <translation>%1 is a folder</translation>
    </message>
    <message>
        <source>%1 は普通のファイルではありません (パイプや装置からは読み込めません)</source>
        <translation>%1 is not a regular file (pipes and devices cannot be read)</translation>
    </message>
    <message>
        <source>%1 は大きすぎます (%2 バイトを超えています)</source>
        <translation>%1 is too large (more than %2 bytes)</translation>
    </message>
    <message>
        <source>%1 を読み込めません (%2)</source>
        <translation>Cannot read %1 (%2)</translation>
    </message>
    <message>
        <source>%1 を開けません (%2)</source>
        <translation>Cannot open %1 (%2)</translation>
    </message>
    <message>
        <source>ファイル名がありません</source>
        <translation>No file name given</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>%1 の先頭 %2 バイトに 6 行が収まっていません</source>
        <translation>The first %2 bytes of %1 do not hold 6 lines</translation>
    </message>
    <message>
        <source>%1 の行が足りません (%2 行、6 行必要)</source>
        <translation>%1 has too few lines (%2 lines, 6 needed)</translation>
    </message>
    <message>
        <source>%1 の %2 行目 &apos;%3&apos; は整数ではありません</source>
        <translation>Line %2 of %1, &apos;%3&apos;, is not a whole number</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>自分だけが入れるフォルダーがありません (%1)</source>
        <translation>no folder only you can enter for the game to listen in (%1)</translation>
    </message>
</context>
<context>
    <name>Spoken</name>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>環境変数 %1件</source>
        <translation>%1 environment variables</translation>
    </message>
    <message>
        <source>MIDI再生中</source>
        <translation>Playing MIDI</translation>
    </message>
    <message>
        <source>MIDI一時停止中</source>
        <translation>MIDI paused</translation>
    </message>
    <message>
        <source>停止中</source>
        <translation>Stopped</translation>
    </message>
</context>
<context>
    <name>Surface</name>
    <message>
        <source>BMP を作れません (%1)</source>
        <translation>Cannot make the BMP (%1)</translation>
    </message>
</context>
<context>
    <name>TN_FrmMain1</name>
    <message>
        <source>終了してよろしいですか？</source>
        <translation>Do you really want to quit?</translation>
    </message>
    <message>
        <source>保存せずに終了しますか？</source>
        <translation>Quit without saving?</translation>
    </message>
    <message>
        <source>ゲーム中は変更できません。</source>
        <translation>Edit mode cannot be opened during a round.</translation>
    </message>
    <message>
        <source>指定したファイルに上書きされます
よろしいですか？</source>
        <translation>The stage pictures 001.bmp to 012.bmp will be overwritten with the chosen pictures.
Are you sure?</translation>
    </message>
    <message>
        <source>ギブアップしますか？</source>
        <translation>Give up this stage?</translation>
    </message>
    <message>
        <source>終了（&amp;X）</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ｵﾌﾟｼｮﾝ(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>ﾆｭｰｹﾞｰﾑ(&amp;N)</source>
        <translation>&amp;New game</translation>
    </message>
    <message>
        <source>ﾌﾙｽｸﾘｰﾝ表示(&amp;F)</source>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>ﾌﾟﾚﾋﾞｭｰを表示(&amp;P)</source>
        <translation>Show &amp;preview</translation>
    </message>
    <message>
        <source>次のｽﾃｰｼﾞ(&amp;N)</source>
        <translation>Ne&amp;xt stage</translation>
    </message>
    <message>
        <source>前のｽﾃｰｼﾞ(&amp;R)</source>
        <translation>P&amp;revious stage</translation>
    </message>
    <message>
        <source>ｴﾃﾞｨﾄﾓｰﾄﾞ(&amp;E)</source>
        <translation>&amp;Edit mode</translation>
    </message>
    <message>
        <source>ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ(&amp;D)</source>
        <translation>&amp;Debug mode</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ情報(&amp;Ｓ)</source>
        <translation>S&amp;ystem info</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ｳｲﾝﾄﾞｳ表示(&amp;F)</source>
        <translation>Leave &amp;full screen</translation>
    </message>
    <message>
        <source>ヘルプ %1 を開けません (%2)</source>
        <translation>Cannot open the help page %1 (%2)</translation>
    </message>
    <message>
        <source>ピクチャーセットを書き込みました</source>
        <translation>The picture set was written</translation>
    </message>
    <message>
        <source>表示サイズ(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>サウンド(&amp;S)</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>音楽(&amp;M)</source>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>音楽の音量(&amp;V)</source>
        <translation>Music &amp;volume</translation>
    </message>
    <message>
        <source>効果音(&amp;E)</source>
        <translation>Sound &amp;effects</translation>
    </message>
    <message>
        <source>効果音の音量(&amp;L)</source>
        <translation>Effects vo&amp;lume</translation>
    </message>
    <message>
        <source>ﾃﾞｽｸﾄｯﾌﾟの解像度でﾌﾙｽｸﾘｰﾝ(&amp;D)</source>
        <translation>Full screen at the &amp;desktop&apos;s resolution</translation>
    </message>
    <message>
        <source>すべての画像|*.bmp;*.jpg;*.jpeg;*.png;*.webp;*.heic;*.heif;*.avif|ﾋﾞｯﾄﾏｯﾌﾟ (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|WebP (*.webp)|*.webp|HEIC/HEIF (*.heic;*.heif)|*.heic;*.heif|AVIF (*.avif)|*.avif</source>
        <translation>All pictures|*.bmp;*.jpg;*.jpeg;*.png;*.webp;*.heic;*.heif;*.avif|Bitmap (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|WebP (*.webp)|*.webp|HEIC/HEIF (*.heic;*.heif)|*.heic;*.heif|AVIF (*.avif)|*.avif</translation>
    </message>
</context>
<context>
    <name>TN_FrmSystem1</name>
    <message>
        <source>オーディオCDをオープンできませんでした</source>
        <translation>The audio CD could not be opened</translation>
    </message>
    <message>
        <source>オーディオCDがありません</source>
        <translation>There is no audio CD</translation>
    </message>
    <message>
        <source>CDオーディオ装置が開かれていません。先にCDチェックをしてください。</source>
        <translation>The CD audio device is not open. Check the CD first.</translation>
    </message>
    <message>
        <source>音源の設定</source>
        <translation>Music source</translation>
    </message>
    <message>
        <source>再生方法</source>
        <translation>Playback</translation>
    </message>
    <message>
        <source>CDによるBGM(&amp;C)</source>
        <translation>&amp;CD music</translation>
    </message>
    <message>
        <source>MIDIによるBGM(&amp;M)</source>
        <translation>&amp;MIDI music</translation>
    </message>
    <message>
        <source>オートリピート</source>
        <translation>Auto repeat</translation>
    </message>
    <message>
        <source>選曲再生</source>
        <translation>Pick a track</translation>
    </message>
    <message>
        <source>リスト再生</source>
        <translation>Play the list</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>前のトラック</source>
        <translation>Previous track</translation>
    </message>
    <message>
        <source>次のトラック</source>
        <translation>Next track</translation>
    </message>
    <message>
        <source>CDチェック(&amp;H)</source>
        <translation>C&amp;heck CD</translation>
    </message>
    <message>
        <source>環境変数(&amp;O)</source>
        <translation>Envir&amp;onment</translation>
    </message>
    <message>
        <source>音源設定(&amp;B)</source>
        <translation>&amp;BGM setup</translation>
    </message>
    <message>
        <source>情報(&amp;S)</source>
        <translation>&amp;System info</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>停止(&amp;D)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>一時停止(&amp;E)</source>
        <translation>Paus&amp;e</translation>
    </message>
    <message>
        <source>コントロールパネル(&amp;A)</source>
        <translation>Control p&amp;anel</translation>
    </message>
    <message>
        <source>再開(&amp;E)</source>
        <translation>R&amp;esume</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>MIDIﾌｧｲﾙ（*.mid）|*.mid|CDイメージのキューシート（*.cue）|*.cue</source>
        <translation>MIDI file (*.mid)|*.mid|Cue sheet of a CD image (*.cue)|*.cue</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>OS :</source>
        <translation>OS:</translation>
    </message>
    <message>
        <source>画面解像度 :</source>
        <translation>Screen size:</translation>
    </message>
    <message>
        <source>表示色 :</source>
        <translation>Colour depth:</translation>
    </message>
    <message>
        <source>%1 ﾋﾞｯﾄ</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>コンピュータ名:</source>
        <translation>Computer name:</translation>
    </message>
    <message>
        <source>プロセッサタイプ:</source>
        <translation>Processor type:</translation>
    </message>
    <message>
        <source>物理ﾒﾓﾘ:</source>
        <translation>Free memory:</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ情報</source>
        <translation>System information</translation>
    </message>
    <message>
        <source>VOROVIREVODEZは正常に動作しています_</source>
        <translation>VOROVIREVODEZ is working normally_</translation>
    </message>
    <message>
        <source>タイトル画像 %1 が見つかりません。</source>
        <translation>The title picture %1 was not found.</translation>
    </message>
    <message>
        <source>再生するトラック</source>
        <translation>Track to play</translation>
    </message>
    <message>
        <source>MIDIファイルの場所</source>
        <translation>Where the MIDI file is</translation>
    </message>
    <message>
        <source>演奏の状態</source>
        <translation>Player status</translation>
    </message>
</context>
<context>
    <name>WaveFile</name>
    <message>
        <source>&quot;%1&quot; は正しいWAVファイルではありません。</source>
        <translation>&quot;%1&quot; is not a valid WAV file.</translation>
    </message>
    <message>
        <source>WAVファイル &quot;%1&quot; の符号化方式には対応していません。</source>
        <translation>The encoding of the WAV file &quot;%1&quot; is not supported.</translation>
    </message>
    <message>
        <source>WAVファイル &quot;%1&quot; は長すぎます（鳴らすには %2 MB 要りますが、%3 MB までです）。</source>
        <translation>The WAV file &quot;%1&quot; is too long (playing it takes %2 MB; at most %3 MB may be used).</translation>
    </message>
</context>
<context>
    <name>Webp</name>
    <message>
        <source>ファイルが途中で切れています</source>
        <translation>the file is cut short</translation>
    </message>
    <message>
        <source>WebP として読み込めません</source>
        <translation>not a readable WebP picture</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>別のコンピューター %1 のゲーム (プロセス %2) がこのデータを使っています。そのゲームが終わっているなら、%3 を削除してから起動してください。</source>
        <translation>A game on another computer, %1 (process %2), is using this data. If that game has ended, remove %3 and start again.</translation>
    </message>
    <message>
        <source>後から起動しても、このゲームは前に出られません: %1</source>
        <translation>A later start cannot bring this game forward: %1</translation>
    </message>
</context>
</TS>
