; The 64-bit installer of LumenWatch, built by tools/package-windows.sh with Debian's NSIS: the
; programs and the licences in Program Files, the screensaver in System32 where Windows lists
; screensavers, Start-menu entries for the clock and its two faces (as the desktop entry has them),
; and an uninstaller that takes all of it away again. Defines: VERSION, STAGE (the files), OUT.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' times are the commit's (SOURCE_DATE_EPOCH), so that two builds give the same bytes.
SetDateSave on
RequestExecutionLevel admin

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\LumenWatch"
!define MENU "$SMPROGRAMS\LumenWatch"

Name "LumenWatch ${VERSION}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\LumenWatch"
Icon "${STAGE}\lumenwatch.ico"
UninstallIcon "${STAGE}\lumenwatch.ico"
LicenseData "${STAGE}\LICENSE.txt"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "LumenWatch"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "LumenWatch installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The LumenWatch authors, MIT License"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\lumenwatch.exe"
  File "${STAGE}\lumenwatch-replay.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  SetOutPath "$INSTDIR\licences"
  File "${STAGE}\licences\*.txt"
  SetOutPath "$SYSDIR"
  File "${STAGE}\lumenwatch.scr"
  CreateDirectory "${MENU}"
  ; The entries start the clock in the user's own folder, where its screenshots and DIDAD.SPD can be
  ; written (Windows expands the variable when it starts the entry).
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortcut "${MENU}\LumenWatch.lnk" "$INSTDIR\lumenwatch.exe" "" "$INSTDIR\lumenwatch.exe" 0
  CreateShortcut "${MENU}\LumenWatch - windowed face.lnk" "$INSTDIR\lumenwatch.exe" "--face 1" "$INSTDIR\lumenwatch.exe" 0
  CreateShortcut "${MENU}\LumenWatch - full-screen face.lnk" "$INSTDIR\lumenwatch.exe" "--fullscreen --face 2" \
    "$INSTDIR\lumenwatch.exe" 0
  CreateShortcut "${MENU}\Uninstall LumenWatch.lnk" "$INSTDIR\uninstall.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${KEY}" "DisplayName" "LumenWatch"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "Publisher" "The LumenWatch authors"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\lumenwatch.exe"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SYSDIR\lumenwatch.scr"
  Delete "${MENU}\LumenWatch.lnk"
  Delete "${MENU}\LumenWatch - windowed face.lnk"
  Delete "${MENU}\LumenWatch - full-screen face.lnk"
  Delete "${MENU}\Uninstall LumenWatch.lnk"
  RMDir "${MENU}"
  Delete "$INSTDIR\licences\*.txt"
  RMDir "$INSTDIR\licences"
  Delete "$INSTDIR\lumenwatch.exe"
  Delete "$INSTDIR\lumenwatch-replay.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
