/* The asset files, included byte for byte; the assembler finds them through -I <assets>. */
    .section .rodata
    .balign 16
    .global dovrelle_asset_icon_png
dovrelle_asset_icon_png:
    .incbin "icon.png"
    .global dovrelle_asset_icon_png_end
dovrelle_asset_icon_png_end:

    .balign 16
    .global dovrelle_asset_ad_primary_jpg
dovrelle_asset_ad_primary_jpg:
    .incbin "ad_primary.jpg"
    .global dovrelle_asset_ad_primary_jpg_end
dovrelle_asset_ad_primary_jpg_end:

    .balign 16
    .global dovrelle_asset_ad_secondary_jpg
dovrelle_asset_ad_secondary_jpg:
    .incbin "ad_secondary.jpg"
    .global dovrelle_asset_ad_secondary_jpg_end
dovrelle_asset_ad_secondary_jpg_end:

    .section .note.GNU-stack,"",@progbits
