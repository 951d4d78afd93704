// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Messages of the foreign-log readers, as CP932 byte strings. The LOG200 and
// Turbo HAMLOG readers speak Japanese only; the ADIF reader speaks the
// language of the message boxes.

// "'%s'がオープンできません."
inline constexpr const char kMsgCannotOpenJ[] =
    "'%s'\x82\xaa\x83\x49\x81\x5b\x83\x76\x83\x93\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1.";
// "'%s'が正しくクローズできませんでした."
inline constexpr const char kMsgCloseFailedJ[] =
    "'%s'\x82\xaa\x90\xb3\x82\xb5\x82\xad\x83\x4e\x83\x8d\x81\x5b\x83\x59\x82\xc5\x82\xab"
    "\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd.";
inline constexpr const char kMsgCannotOpenE[] = "Can't open '%s'";

// A foreign log with nothing that can count.
inline constexpr const char kMsgNoSstvE[] = "'%s' holds no SSTV QSO on 3.5 MHz and up: nothing to totalise.";
// "'%s'には3.5MHz以上のSSTVのQSOがありません. 集計するものがありません."
inline constexpr const char kMsgNoSstvJ[] =
    "'%s'\x82\xc9\x82\xcd"
    "3.5MHz\x88\xc8\x8f\xe3\x82\xccSSTV\x82\xccQSO\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
    "\x82\xb9\x82\xf1. \x8fW\x8cv\x82\xb7\x82\xe9\x82\xe0\x82\xcc\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9"
    "\x82\xf1.";
inline constexpr const char kMsgCloseFailedE[] = "Can't write to '%s'";
// A foreign log whose only SSTV QSOs lack a date or a time.
inline constexpr const char kMsgNoDatedSstvE[] =
    "'%s' holds no SSTV QSO on 3.5 MHz and up with a date and a time: nothing to totalise.";
// "'%s'には日付と時刻のある3.5MHz以上のSSTVのQSOがありません. 集計するものがありません."
inline constexpr const char kMsgNoDatedSstvJ[] =
    "'%s'\x82\xc9\x82\xcd\x93\xfa\x95\x74\x82\xc6\x8e\x9e\x8d\x8f\x82\xcc\x82\xa0\x82\xe9"
    "3.5MHz\x88\xc8\x8f\xe3\x82\xccSSTV\x82\xccQSO\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
    "\x82\xb9\x82\xf1. \x8fW\x8cv\x82\xb7\x82\xe9\x82\xe0\x82\xcc\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb9"
    "\x82\xf1.";
// Reading the foreign file failed: nothing of it is converted.
inline constexpr const char kMsgCannotReadE[] = "Can't read '%s': nothing converted.";
// "'%s'が正常に読みこめません. 何も変換しませんでした."
inline constexpr const char kMsgCannotReadJ[] =
    "'%s'\x82\xaa\x90\xb3\x8f\xed\x82\xc9\x93\xc7\x82\xdd\x82\xb1\x82\xdf\x82\xdc\x82\xb9\x82\xf1."
    " \x89\xbd\x82\xe0\x95\xcf\x8a\xb7\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd.";

// Turbo HAMLOG.
// "予期しないファイル形式です."
inline constexpr const char kMsgUnexpectedFormat[] =
    "\x97\x5c\x8a\xfa\x82\xb5\x82\xc8\x82\xa2\x83\x74\x83\x40\x83\x43\x83\x8b\x8c\x60\x8e\xae"
    "\x82\xc5\x82\xb7.";
// "'%s'が正常に読みこめません. 処理を中断します."
inline constexpr const char kMsgCannotReadAbort[] =
    "'%s'\x82\xaa\x90\xb3\x8f\xed\x82\xc9\x93\xc7\x82\xdd\x82\xb1\x82\xdf\x82\xdc\x82\xb9\x82\xf1."
    " \x8f\x88\x97\x9d\x82\xf0\x92\x86\x92\x66\x82\xb5\x82\xdc\x82\xb7.";
// "最初のレコードが見つかりません."
inline constexpr const char kMsgNoFirstRecord[] =
    "\x8d\xc5\x8f\x89\x82\xcc\x83\x8c\x83\x52\x81\x5b\x83\x68\x82\xaa\x8c\xa9\x82\xc2\x82\xa9"
    "\x82\xe8\x82\xdc\x82\xb9\x82\xf1.";
// "ファイルのクローズに失敗しました."
inline constexpr const char kMsgCloseFailedPlain[] =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x83\x4e\x83\x8d\x81\x5b\x83\x59\x82\xc9\x8e\xb8"
    "\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd.";

// ADIF XML (.adx).
inline constexpr const char kMsgNotAdxE[] = "'%s' is not an ADIF XML (.adx) file.";
// "'%s'はADIF XML (.adx) ファイルではありません."
inline constexpr const char kMsgNotAdxJ[] = "'%s'\x82\xcd"
                                            "ADIF XML (.adx) \x83t\x83@\x83"
                                            "C\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1.";
// The place and the reason (one of the three below) of a fault in an .adx file.
inline constexpr const char kMsgAdxFaultE[] = "'%s' line %lu, column %lu: %s. Nothing was converted.";
// "'%s' %lu行 %lu桁: %s. 何も変換していません."
inline constexpr const char kMsgAdxFaultJ[] =
    "'%s' %lu\x8ds %lu\x8c\x85: %s. \x89\xbd\x82\xe0\x95\xcf\x8a\xb7\x82\xb5\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1.";
inline constexpr const char kMsgAdxCutE[] = "the file ends before its last element is closed";
// "ファイルが途中で終わっています"
inline constexpr const char kMsgAdxCutJ[] =
    "\x83t\x83@\x83"
    "C\x83\x8b\x82\xaa\x93r\x92\x86\x82\xc5\x8fI\x82\xed\x82\xc1\x82\xc4\x82\xa2\x82\xdc\x82\xb7";
inline constexpr const char kMsgAdxEntityE[] = "it declares entities, which an ADIF file never needs";
// "ADIFファイルに不要なエンティティ宣言があります"
inline constexpr const char kMsgAdxEntityJ[] = "ADIF\x83t\x83@\x83"
                                               "C\x83\x8b\x82\xc9\x95s\x97v\x82\xc8\x83G\x83\x93\x83"
                                               "e\x83"
                                               "B\x83"
                                               "e\x83"
                                               "B\x90\xe9\x8c\xbe\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7";
inline constexpr const char kMsgAdxMalformedE[] = "it is not well-formed XML";
// "XMLとして正しくありません"
inline constexpr const char kMsgAdxMalformedJ[] =
    "XML\x82\xc6\x82\xb5\x82\xc4\x90\xb3\x82\xb5\x82\xad\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// A build without the XML parser (the Windows cross-build, the page).
inline constexpr const char kMsgNoAdxE[] =
    "This VELKORA cannot read ADIF XML (.adx) files: '%s'. Export the log as ADIF (.adi).";
// "このVELKORAはADIF XML (.adx) ファイルを読めません: '%s'. ADIF (.adi) で書き出してください."
inline constexpr const char kMsgNoAdxJ[] =
    "\x82\xb1\x82\xccVELKORA\x82\xcd"
    "ADIF XML (.adx) \x83t\x83@\x83"
    "C\x83\x8b\x82\xf0\x93\xc7\x82\xdf\x82\xdc\x82\xb9\x82\xf1: '%s'. ADIF (.adi) "
    "\x82\xc5\x8f\x91\x82\xab\x8fo\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2.";
