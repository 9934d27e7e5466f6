*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Graphic Object:.Button. Name:~Old~ Path:~~ Origin:(10 20) Size:(100 200) Property:~M~ Macro:~go$~ Range:A:B2 (0.5,0.25)
(DN||) A!A1: 1
*END SPREADSHEETS
