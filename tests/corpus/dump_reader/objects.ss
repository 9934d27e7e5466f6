*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
Graphic Obj Start: ~Go~
Object Type: Button
Object Plane: A:
Object AppType: 0
Object DocType: 0
Object Attrs: Hidden:0, Locked:1, Print:1, Link:0, NoBorder:0
Object Property: ~Move and don't resize with cells~
Object MoxMacro: run_go$
Object Title: ~ Press me~
Top Corner A:E2 xoff = 0.250000 yoff = 0.500000
Bot Corner A:F3 xoff = 0.000000 yoff = 0.000000
Object X Loc: 4000
Object Y Loc: 1000
Object Width : 1000
Object Height : 1000
Object Source Width : 0
Object Source Height : 0
Object Destination Width : 0
Object Destination Height : 0
Object ClipMode: 15
Object Proportional: 0
Object Centered: 0
Object_Source_Info: ""
Graphic Obj End: ~Go~
Graphic Obj Start: ~Inner~
Object Type: Sheet
Object Plane: A:
Object AppType: 112
Object DocType: 203
Object Attrs: Hidden:0, Locked:0, Print:1, Link:0, NoBorder:1
Object Property: ~Don't move or resize with cells~
Top Corner A:A12 xoff = 0.000000 yoff = 0.000000
Bot Corner A:C16 xoff = 1.000000 yoff = 1.000000
Object X Loc: 0
Object Y Loc: 2000
Object Width : 3000
Object Height : 2000
Object Source Width : 3000
Object Source Height : 2000
Object Destination Width : 3000
Object Destination Height : 2000
Object ClipMode: 15
Object Proportional: 1
Object Centered: 0
Object_Source_Info: "a2(i7s5:inner)"
*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT
Spreadsheet Dump Rev 4.41 Line Length 80
*BEGIN GRAPHICS VERSION=441/430 ENCODING=NONE
shape 1
*END GRAPHICS
(DN||) A!A1: 99
*END SPREADSHEETS
Graphic Obj End: ~Inner~
Graphic Obj Start: ~Picture~
Object Type: Graphics
Object Plane: A:
Object AppType: 0
Object DocType: 206
Object Attrs: Hidden:0, Locked:0, Print:1, Link:0, NoBorder:0
Object Property: ~Move and don't resize with cells~
Top Corner A:E8 xoff = 0.000000 yoff = 0.000000
Bot Corner A:F10 xoff = 0.500000 yoff = 0.500000
Object X Loc: 4000
Object Y Loc: 3000
Object Width : 1000
Object Height : 2000
Object Source Width : 1000
Object Source Height : 2000
Object Destination Width : 0
Object Destination Height : 0
Object ClipMode: 1
Object Proportional: 0
Object Centered: 1
Object_Source_Info: ""
*BEGIN HEX VERSION=441/320 ENCODING=NONE
00254A6F94B9DE03284D7297BCE1062B50759ABFE4092E53789DC2E70C31567B
A0C5EA0F34597EA3
*END HEX
Graphic Obj End: ~Picture~
(DN||) A!A1: 1
*END SPREADSHEETS
