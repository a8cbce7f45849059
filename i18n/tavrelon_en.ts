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
        <translation>Stage %1 main picture (clear picture on page 2)</translation>
    </message>
    <message>
        <source>ステージ%1 もう一枚の絵</source>
        <translation>Stage %1 second picture</translation>
    </message>
    <message>
        <source>ステージ%1 クリア画像のファイル</source>
        <translation>Stage %1 clear picture file</translation>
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
        <source>%1行 %2列 %3</source>
        <translation>Row %1, column %2, %3</translation>
    </message>
    <message>
        <source>正しい位置</source>
        <translation>in place</translation>
    </message>
    <message>
        <source>違う位置</source>
        <translation>out of place</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>%1枚中 %2枚が正しい位置</source>
        <translation>%2 of %1 pieces in place</translation>
    </message>
    <message>
        <source>一時停止中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>ステージクリア</source>
        <translation>Stage clear</translation>
    </message>
    <message>
        <source>全ステージクリア</source>
        <translation>All stages cleared</translation>
    </message>
    <message>
        <source>タイム %1 ライフ %2 トータル %3</source>
        <translation>Time %1, life %2, total %3</translation>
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
        <translation>Stage %1: show the clear picture when solved</translation>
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
        <translation>This cannot be changed during a game.</translation>
    </message>
    <message>
        <source>指定したファイルに上書きされます
よろしいですか？</source>
        <translation>The chosen files will be overwritten.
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
        <translation>Cannot open the help %1 (%2)</translation>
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
        <source>画面解像度 :</source>
        <translation>Screen size :</translation>
    </message>
    <message>
        <source>表示色 :</source>
        <translation>Colour depth :</translation>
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
        <translation>Physical memory:</translation>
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
</TS>
