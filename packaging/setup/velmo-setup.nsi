; The setup program of Velmo: a per-user installation into a folder the user can write, since
; the settings file lives beside the program.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DSTAGE=<release folder> -DLAUNCHER=<velmo-settings.exe>
;            -DPICTURES=<list.nsh> -DICON=<velmo.ico> -DOUTFILE=<setup.exe> [-DSIGN_SCRIPT=<sign-pe>]
;            velmo-setup.nsi
;
; With SIGN_SCRIPT, the uninstaller that the setup program carries and the setup program itself
; are signed as makensis writes them.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written stops the installation instead of being skipped, silently too.
AllowSkipFiles off

!ifdef SIGN_SCRIPT
  !uninstfinalize '"${SIGN_SCRIPT}" "%1"' = 0
  !finalize '"${SIGN_SCRIPT}" "%1"' = 0
!endif

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include "${PICTURES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"
!define SHORTCUT "$SMPROGRAMS\Velmo の設定.lnk"
!define SETTINGS_FILE "$INSTDIR\zzz\Velmo5.ini"
!define DESKTOP_KEY "Control Panel\Desktop"

; Turns screen saving on (1) or off (0) with SystemParametersInfoW's SPI_SETSCREENSAVEACTIVE,
; saved in the user's profile (SPIF_UPDATEINIFILE) and announced to the running programs
; (SPIF_SENDCHANGE). Sets $1 to non-zero on success.
!macro SetScreenSaving ON
  System::Call 'user32::SystemParametersInfoW(i 0x11, i ${ON}, p 0, i 3) i .r1'
!macroend

Name "Velmo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velmo ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.WidenUninstallButton

!define MUI_WELCOMEPAGE_TITLE "Velmo のセットアップへようこそ"
!define MUI_WELCOMEPAGE_TEXT "Velmo は、フォルダの中の画像や動画を一つずつ順に映し出すスクリーン セーバーです。$\r$\n$\r$\nこのセットアップは、いまお使いのユーザーだけに Velmo をインストールします。管理者の権限は要りません。Windows のシステム ファイルは変更しないので、ほかのアプリを閉じる必要もありません。$\r$\n$\r$\n続けるには「次へ」をクリックしてください。"
!insertmacro MUI_PAGE_WELCOME
!define MUI_DIRECTORYPAGE_TEXT_TOP "Velmo を次のフォルダにインストールします。Velmo は設定をこのフォルダに保存するので、書き込みのできるフォルダを選んでください。別のフォルダにするには「参照」をクリックしてください。$\r$\n$\r$\n「インストール」をクリックすると、インストールを始めます。"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveFolderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Velmo のインストールが終わりました。$\r$\n$\r$\n「完了」をクリックすると、セットアップを閉じます。"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "スクリーン セーバーの設定で Velmo を選ぶ"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Velmo の設定を開く"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenVelmoSettings
!insertmacro MUI_PAGE_FINISH

; The uninstaller asks about the settings file first, before anything is removed.
UninstPage custom un.SettingsQuestionPage un.LeaveSettingsQuestionPage
!define MUI_PAGE_HEADER_TEXT "Velmo のアンインストール"
!define MUI_PAGE_HEADER_SUBTEXT "Velmo をこのパソコンから削除します。"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "インストールしたファイルと、スタート メニューの「Velmo の設定」を削除します。zzz フォルダにご自分で入れた画像は削除しません。$\r$\n$\r$\n削除を始めるには「アンインストール」をクリックしてください。"
!define MUI_UNCONFIRMPAGE_TEXT_LOCATION "削除するフォルダ:"
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_TEXT "Velmo のアンインストール"
!define MUI_PAGE_HEADER_SUBTEXT "Velmo を削除しています。しばらくお待ちください。"
!define MUI_INSTFILESPAGE_FINISHHEADER_TEXT "アンインストールが終わりました"
!define MUI_INSTFILESPAGE_FINISHHEADER_SUBTEXT "Velmo を削除しました。「閉じる」をクリックしてください。"
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"
; The language file writes the uninstall button's word in half-width katakana, to fit the button;
; un.WidenUninstallButton makes room for it instead.
UninstallButtonText "アンインストール(&U)"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "Velmo"
VIAddVersionKey /LANG=${LANG_JAPANESE} "CompanyName" "Velmo"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "Velmo セットアップ"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "© Velmo"

Function .onInit
  SetShellVarContext current
FunctionEnd

; 1 while the settings file is to stay, as it does in a silent removal.
Var KeepSettings
Var KeepSettingsButton

Function un.onInit
  SetShellVarContext current
  StrCpy $KeepSettings 1
FunctionEnd

; Sets $0 to the first folder that cannot be written, or to "" when the chosen folder and its zzz
; can be. A folder made only for this test is removed again when the test fails.
Function CheckFolderWritable
  Push $1
  Push $2
  StrCpy $0 ""
  StrCpy $2 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ClearErrors
    CreateDirectory "$INSTDIR"
    ${If} ${Errors}
      StrCpy $0 "$INSTDIR"
      Goto done
    ${EndIf}
    StrCpy $2 1
  ${EndIf}
  ClearErrors
  FileOpen $1 "$INSTDIR\velmo-write-test.tmp" w
  ${If} ${Errors}
    StrCpy $0 "$INSTDIR"
  ${Else}
    FileClose $1
    Delete "$INSTDIR\velmo-write-test.tmp"
    ${If} ${FileExists} "$INSTDIR\zzz\*.*"
      ClearErrors
      FileOpen $1 "$INSTDIR\zzz\velmo-write-test.tmp" w
      ${If} ${Errors}
        StrCpy $0 "$INSTDIR\zzz"
      ${Else}
        FileClose $1
        Delete "$INSTDIR\zzz\velmo-write-test.tmp"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $0 != ""
  ${AndIf} $2 = 1
    RMDir "$INSTDIR"
  ${EndIf}
done:
  Pop $2
  Pop $1
FunctionEnd

!macro UnwritableFolderMessage FOLDER
  MessageBox MB_OK|MB_ICONSTOP "次のフォルダに書き込めないため、Velmo をインストールできません。$\r$\n$\r$\n${FOLDER}$\r$\n$\r$\nVelmo は設定をプログラムと同じフォルダに保存します。書き込みのできるフォルダを選んでください。" /SD IDOK
!macroend

; The folder page lets the user choose again when the folder cannot be written.
Function LeaveFolderPage
  Push $0
  Call CheckFolderWritable
  ${If} $0 != ""
    !insertmacro UnwritableFolderMessage "$0"
    Pop $0
    Abort
  ${EndIf}
  Pop $0
FunctionEnd

; Sets $1 to the number of bytes of the text on top of the stack in code page 932 (the settings
; file's code page, whatever the system's), written into the buffer at $2 (4096 bytes), and $3
; to non-zero when a character has no form there.
Function ToCp932
  Exch $0
  StrCpy $3 0
  System::Call 'kernel32::WideCharToMultiByte(i 932, i 0x400, w r0, i -1, p r2, i 4096, p 0, *i r3r3) i .r1'
  ${If} $1 > 0
    IntOp $1 $1 - 1
  ${EndIf}
  Pop $0
FunctionEnd

; Writes the text on top of the stack to the file open in $R9, in code page 932; sets the error
; flag when it could not.
Function WriteCp932Line
  Exch $0
  Push $1
  Push $2
  Push $3
  System::Alloc 4096
  Pop $2
  Push "$0$\r$\n"
  Call ToCp932
  StrCpy $3 0
  System::Call 'kernel32::WriteFile(p R9, p r2, i r1, *i r3r3, p 0) i .r0'
  System::Free $2
  ${If} $1 <= 0
  ${OrIf} $0 = 0
  ${OrIf} $3 <> $1
    SetErrors
  ${EndIf}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

!macro WritePathEntry INDEX NAME
  Push "${INDEX}=$R7\zzz\${NAME}"
  Call WriteCp932Line
!macroend

; A first installation's settings: the demo pictures listed, so that the first run shows them.
; The paths are full ones, so the file can only be made once the folder is known.
Function WriteFirstSettings
  ; Entries with a character that code page 932 lacks could not be opened: the short form of the
  ; folder stands in for them.
  StrCpy $R7 "$INSTDIR"
  System::Alloc 4096
  Pop $2
  Push "$R7"
  Call ToCp932
  System::Free $2
  ${If} $3 <> 0
    GetFullPathName /SHORT $R7 "$INSTDIR"
  ${EndIf}

  ClearErrors
  FileOpen $R9 "${SETTINGS_FILE}" w
  ${If} ${Errors}
    Return
  ${EndIf}
  Push "[Velmo5]"
  Call WriteCp932Line
  Push "フォルダのパス=標準"
  Call WriteCp932Line
  Push "画像フォルダ=zzz"
  Call WriteCp932Line
  Push "拡張子=bjg"
  Call WriteCp932Line
  Push "マウス=感知"
  Call WriteCp932Line
  Push "画像処理=1"
  Call WriteCp932Line
  Push "Movie Size=Original"
  Call WriteCp932Line
  Push "表示時間=3000"
  Call WriteCp932Line
  Push "[Mode1]"
  Call WriteCp932Line
  Push "時間間隔=500"
  Call WriteCp932Line
  Push "線の太さ=2"
  Call WriteCp932Line
  Push "線引き回数=7"
  Call WriteCp932Line
  Push "停止時間=2000"
  Call WriteCp932Line
  Push "[Mode2]"
  Call WriteCp932Line
  Push "時間間隔=10"
  Call WriteCp932Line
  Push "[path]"
  Call WriteCp932Line
  !insertmacro VelmoForEachPicture WritePathEntry
  Push "${VELMO_PICTURE_COUNT}="
  Call WriteCp932Line
  FileClose $R9
FunctionEnd

!macro InstallPicture INDEX NAME
  File "${STAGE}/zzz/${NAME}"
!macroend

Section "Velmo"
  Call CheckFolderWritable
  ${If} $0 != ""
    !insertmacro UnwritableFolderMessage "$0"
    SetErrorLevel 2
    Abort
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${STAGE}/velmo.scr"
  File "${LAUNCHER}"
  File "${STAGE}/readme-ja.txt"
  SetOutPath "$INSTDIR\zzz"
  !insertmacro VelmoForEachPicture InstallPicture
  ; The user's own settings survive an update and a reinstallation untouched.
  ${IfNot} ${FileExists} "${SETTINGS_FILE}"
    Call WriteFirstSettings
    ${If} ${Errors}
      MessageBox MB_OK|MB_ICONSTOP "設定ファイルを作れませんでした。$\r$\n$\r$\n${SETTINGS_FILE}" /SD IDOK
      SetErrorLevel 2
      Abort
    ${EndIf}
  ${EndIf}
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Not velmo.scr /C itself: the shell opens a .scr with /S whatever the shortcut's arguments.
  CreateShortcut "${SHORTCUT}" "$INSTDIR\velmo-settings.exe" "" "$INSTDIR\velmo.scr" 0 SW_SHOWNORMAL "" \
                 "Velmo の設定画面を開きます"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Velmo"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmo.scr,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The same as right-click → インストール on velmo.scr: the shell passes the path unquoted. Where
; the Screen Saver settings cannot open (no desk.cpl, or rundll32 may not run), the setup program
; chooses Velmo itself, as they would, and says so.
Function OpenScreenSaverSettings
  ${If} ${FileExists} "$SYSDIR\desk.cpl"
    ClearErrors
    Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $INSTDIR\velmo.scr'
    ${IfNot} ${Errors}
      Return
    ${EndIf}
  ${EndIf}
  Call ChooseVelmoAsScreenSaver
FunctionEnd

; The current user's screen saver becomes Velmo and screen saving is turned on. SCRNSAVE.EXE gets
; the 8.3 form of the path, as the Screen Saver settings write it, which has no blank and no
; character of the user's language; on a volume without short names, the full path.
Function ChooseVelmoAsScreenSaver
  Push $0
  Push $1
  GetFullPathName /SHORT $0 "$INSTDIR\velmo.scr"
  ${If} $0 == ""
    StrCpy $0 "$INSTDIR\velmo.scr"
  ${EndIf}
  ClearErrors
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$0"
  StrCpy $1 0
  ${IfNot} ${Errors}
    !insertmacro SetScreenSaving 1
  ${EndIf}
  ${If} $1 <> 0
    MessageBox MB_OK|MB_ICONINFORMATION "スクリーン セーバーの設定を開けなかったため、セットアップが Velmo をスクリーン セーバーに選びました。$\r$\n$\r$\nしばらくパソコンを操作しないでいると、Velmo が始まります。"
  ${Else}
    MessageBox MB_OK|MB_ICONEXCLAMATION "スクリーン セーバーの設定を開けず、Velmo をスクリーン セーバーに選ぶこともできませんでした。$\r$\n$\r$\n次の velmo.scr を右クリックして「インストール」を選んでください。$\r$\n$\r$\n$INSTDIR\velmo.scr"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Function OpenVelmoSettings
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\velmo.scr" /C'
FunctionEnd

!macro RemovePicture INDEX NAME
  Delete "$INSTDIR\zzz\${NAME}"
!macroend

; The uninstaller's next button (アンインストール on the confirmation page) grows by half to the
; left, and the back button moves along with its left edge.
Function un.WidenUninstallButton
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  GetDlgItem $0 $HWNDPARENT 1
  GetDlgItem $1 $HWNDPARENT 3
  System::Call '*(i, i, i, i) p .r2'
  ; The next button's left, top, right and bottom in the window's client area.
  System::Call 'user32::GetWindowRect(p r0, p r2)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r2, i 2)'
  System::Call '*$2(i .r3, i .r4, i .r5, i .r6)'
  IntOp $7 $5 - $3
  IntOp $7 $7 / 2
  IntOp $3 $3 - $7
  IntOp $5 $5 - $3
  IntOp $6 $6 - $4
  ; SWP_NOZORDER | SWP_NOACTIVATE, and SWP_NOSIZE for the back button.
  System::Call 'user32::SetWindowPos(p r0, p 0, i r3, i r4, i r5, i r6, i 0x14)'
  System::Call 'user32::GetWindowRect(p r1, p r2)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r2, i 2)'
  System::Call '*$2(i .r3, i .r4)'
  IntOp $3 $3 - $7
  System::Call 'user32::SetWindowPos(p r1, p 0, i r3, i r4, i 0, i 0, i 0x15)'
  System::Free $2
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Shown only when there is a settings file; keeping it is the choice made for the user.
Function un.SettingsQuestionPage
  ${IfNot} ${FileExists} "${SETTINGS_FILE}"
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "設定ファイルの扱い" "Velmo の設定を残すかどうかを選んでください。"
  nsDialogs::Create 1018
  Pop $0
  ${If} $0 == error
    Abort
  ${EndIf}
  ${NSD_CreateLabel} 0 0 100% 24u "次の設定ファイルには、画像の一覧や表示時間など、これまでに保存した Velmo の設定が入っています。"
  Pop $0
  ${NSD_CreateText} 0 28u 100% 12u "${SETTINGS_FILE}"
  Pop $0
  SendMessage $0 ${EM_SETREADONLY} 1 0
  ${NSD_CreateRadioButton} 0 52u 100% 12u "設定ファイルを残す（もう一度インストールすると、同じ設定で使えます）"
  Pop $KeepSettingsButton
  ${NSD_AddStyle} $KeepSettingsButton ${WS_GROUP}
  ${NSD_CreateRadioButton} 0 68u 100% 12u "設定ファイルも削除する"
  Pop $1
  ${If} $KeepSettings = 1
    ${NSD_Check} $KeepSettingsButton
  ${Else}
    ${NSD_Check} $1
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function un.LeaveSettingsQuestionPage
  ${NSD_GetState} $KeepSettingsButton $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $KeepSettings 1
  ${Else}
    StrCpy $KeepSettings 0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Windows would otherwise keep pointing at a program that is gone. It may hold the short form
  ; of the path. With the choice gone, screen saving goes off, as when the Screen Saver settings
  ; choose (なし).
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 != ""
    GetFullPathName /SHORT $1 "$INSTDIR\velmo.scr"
    GetFullPathName /SHORT $2 "$0"
    StrCpy $3 0
    ${If} $0 == "$INSTDIR\velmo.scr"
      StrCpy $3 1
    ${ElseIf} $1 != ""
    ${AndIf} $2 == $1
      StrCpy $3 1
    ${EndIf}
    ${If} $3 = 1
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
      ; Should this fail, screen saving stays on with no program to run, which shows nothing;
      ; the removal goes on.
      !insertmacro SetScreenSaving 0
    ${EndIf}
  ${EndIf}

  Delete "$INSTDIR\velmo.scr"
  Delete "$INSTDIR\velmo-settings.exe"
  Delete "$INSTDIR\readme-ja.txt"
  !insertmacro VelmoForEachPicture RemovePicture
  ${If} $KeepSettings = 0
    Delete "${SETTINGS_FILE}"
  ${EndIf}
  RMDir "$INSTDIR\zzz"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
