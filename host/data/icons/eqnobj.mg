*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT
# The icon of an embedded document of its kind: a framed box with the
# kind's name, 1,000 by 750 mils.
PICTURE
.RECT AT (0,0)
 PNTS (0,0)(999,0)(999,749)(0,749)(0,0)
.TXT AT (100,300)
 .STR
  "Equation"
END PICTURE

*END GRAPHICS
