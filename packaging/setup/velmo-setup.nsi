; The setup program of Velmo: a per-user installation into a folder the user can write, since
; the settings file lives beside the program.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DSTAGE=<release folder> -DPICTURES=<list.nsh>
;            -DICON=<velmo.ico> -DOUTFILE=<setup.exe> velmo-setup.nsi

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written stops the installation instead of being skipped, silently too.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include "${PICTURES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmo"
!define SHORTCUT "$SMPROGRAMS\Velmo の設定.lnk"
!define SETTINGS_FILE "$INSTDIR\zzz\Velmo5.ini"

Name "Velmo"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Velmo"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Velmo ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveFolderPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "スクリーン セーバーの設定で Velmo を選ぶ"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Velmo の設定を開く"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION OpenVelmoSettings
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"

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

Function un.onInit
  SetShellVarContext current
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

  CreateShortcut "${SHORTCUT}" "$INSTDIR\velmo.scr" "/C" "$INSTDIR\velmo.scr" 0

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

; The same as right-click → インストール on velmo.scr: the shell passes the path unquoted.
Function OpenScreenSaverSettings
  Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $INSTDIR\velmo.scr'
FunctionEnd

Function OpenVelmoSettings
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\velmo.scr" /C'
FunctionEnd

!macro RemovePicture INDEX NAME
  Delete "$INSTDIR\zzz\${NAME}"
!macroend

Section "Uninstall"
  ; Windows would otherwise keep pointing at a program that is gone. It may hold the short form
  ; of the path.
  ReadRegStr $0 HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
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
      DeleteRegValue HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
    ${EndIf}
  ${EndIf}

  Delete "$INSTDIR\velmo.scr"
  Delete "$INSTDIR\readme-ja.txt"
  !insertmacro VelmoForEachPicture RemovePicture
  ${If} ${FileExists} "${SETTINGS_FILE}"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Velmo の設定ファイルも削除しますか？$\r$\n$\r$\n${SETTINGS_FILE}$\r$\n$\r$\n「いいえ」を選ぶと、設定はこのフォルダに残ります。" /SD IDNO IDNO keep_settings
    Delete "${SETTINGS_FILE}"
  keep_settings:
  ${EndIf}
  RMDir "$INSTDIR\zzz"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
