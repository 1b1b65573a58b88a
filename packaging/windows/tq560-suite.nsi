; Installer of the TQ560 suite for Windows.
;
;   makensis -DARCH=x86|x64 -DSRCDIR=<folder> -DOUTFILE=<setup.exe> -DVERSION=<x.y> tq560-suite.nsi
;
; SRCDIR holds the programs the Windows build installs (tq560.exe,
; ts_tq560.exe and, where it was built, ORMUX.exe) and the simulated board
; TQ560.dll.

Unicode true
!if "${ARCH}" == "x64"
  ; A 64-bit installer: it starts only where the 64-bit programs can run, and
  ; sees the 64-bit Program Files folder and registry directly.
  Target amd64-unicode
!else if "${ARCH}" == "x86"
  Target x86-unicode
!else
  !error "ARCH must be x86 or x64"
!endif

!include MUI2.nsh
!include LogicLib.nsh

!define SUITE "TQ560 Suite"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TQ560Suite"
!define STARTMENU "$SMPROGRAMS\${SUITE}"

Name "${SUITE}"
OutFile "${OUTFILE}"
!if "${ARCH}" == "x64"
  InstallDir "$PROGRAMFILES64\${SUITE}"
!else
  InstallDir "$PROGRAMFILES32\${SUITE}"
!endif
; A repair or an update goes where the suite already is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
; Program Files and the machine's Start menu need an administrator; the
; folder keeps the permissions it inherits, writable by administrators only.
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

!define MUI_WELCOMEPAGE_TEXT "This installs ORMUX (test panel), tq560 (demo form) and ts_tq560 (console walk-through) for the TQ560 board, with a simulated board as TQ560.dll.$\r$\n$\r$\nTo drive your board, copy the board maker's TQ560.dll over the simulated one in the installation folder afterwards (README.txt says how). Installing again never replaces a TQ560.dll that is not the simulated one."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show README.txt (how to use your board's TQ560.dll)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; The simulated TQ560.dll is recognised by the size and time of the file as
; this installer wrote them, kept in the uninstall key. Any other TQ560.dll
; in the folder is the board maker's (or the user's) and is left alone.
!macro BoardLibraryFunctions prefix
Function ${prefix}BoardLibrarySignature  ; -> $0: "size hi lo", or "" when there is none
  StrCpy $0 ""
  IfFileExists "$INSTDIR\TQ560.dll" 0 done
  ClearErrors
  FileOpen $1 "$INSTDIR\TQ560.dll" r
  IfErrors done
  FileSeek $1 0 END $2
  FileClose $1
  GetFileTime "$INSTDIR\TQ560.dll" $3 $4
  StrCpy $0 "$2 $3 $4"
  done:
FunctionEnd

Function ${prefix}IsOurBoardLibrary  ; -> $0: 1 when TQ560.dll is the one we installed
  Call ${prefix}BoardLibrarySignature
  ReadRegStr $5 HKLM "${UNINSTALL_KEY}" "SimulatedBoardLibrary"
  ${If} $0 != ""
  ${AndIf} $0 == $5
    StrCpy $0 1
  ${Else}
    StrCpy $0 0
  ${EndIf}
FunctionEnd
!macroend
!insertmacro BoardLibraryFunctions ""
!insertmacro BoardLibraryFunctions "un."

Section "TQ560 Suite" SecSuite
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${SRCDIR}\tq560.exe"
  File "${SRCDIR}\ts_tq560.exe"
!if /FileExists "${SRCDIR}\ORMUX.exe"
  File "${SRCDIR}\ORMUX.exe"
!endif
!if /FileExists "${SRCDIR}\tq560-recording.exe"
  File "${SRCDIR}\tq560-recording.exe"
!endif
  File "${SRCDIR}\README.txt"
!if /FileExists "${SRCDIR}\recorder\TQ560.dll"
  ; The recording library, which a user copies in front of the maker's.
  SetOutPath "$INSTDIR\recorder"
  File "${SRCDIR}\recorder\TQ560.dll"
  SetOutPath "$INSTDIR"
!endif

  ; Ours goes in where there is none, or over our own (an update);
  ; never over another TQ560.dll.
  StrCpy $0 1
  ${If} ${FileExists} "$INSTDIR\TQ560.dll"
    Call IsOurBoardLibrary
  ${EndIf}
  ${If} $0 == 1
    File "${SRCDIR}\TQ560.dll"
    Call BoardLibrarySignature
    WriteRegStr HKLM "${UNINSTALL_KEY}" "SimulatedBoardLibrary" "$0"
  ${Else}
    DetailPrint "Kept the board library already installed: $INSTDIR\TQ560.dll"
  ${EndIf}

  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${STARTMENU}"
!if /FileExists "${SRCDIR}\ORMUX.exe"
  CreateShortcut "${STARTMENU}\ORMUX.lnk" "$INSTDIR\ORMUX.exe"
!endif
  CreateShortcut "${STARTMENU}\tq560.lnk" "$INSTDIR\tq560.exe"
  CreateShortcut "${STARTMENU}\ts_tq560 (console).lnk" "$INSTDIR\ts_tq560.exe"
  CreateShortcut "${STARTMENU}\README.lnk" "$INSTDIR\README.txt"
  CreateShortcut "${STARTMENU}\Uninstall ${SUITE}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${SUITE} (${ARCH})"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "TQ560 Suite developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$INSTDIR\tq560.exe"
  Delete "$INSTDIR\ts_tq560.exe"
  Delete "$INSTDIR\ORMUX.exe"
  Delete "$INSTDIR\tq560-recording.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\recorder\TQ560.dll"
  RMDir "$INSTDIR\recorder"
  Call un.IsOurBoardLibrary
  ${If} $0 == 1
    Delete "$INSTDIR\TQ560.dll"
  ${ElseIf} ${FileExists} "$INSTDIR\TQ560.dll"
    DetailPrint "Kept the board library that was not installed by this suite: $INSTDIR\TQ560.dll"
  ${EndIf}
  Delete "$INSTDIR\uninstall.exe"
  ; Only if empty: the folder may hold files that are not ours.
  RMDir "$INSTDIR"

  Delete "${STARTMENU}\ORMUX.lnk"
  Delete "${STARTMENU}\tq560.lnk"
  Delete "${STARTMENU}\ts_tq560 (console).lnk"
  Delete "${STARTMENU}\README.lnk"
  Delete "${STARTMENU}\Uninstall ${SUITE}.lnk"
  RMDir "${STARTMENU}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
