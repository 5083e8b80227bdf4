#!/usr/bin/env bash
# Every panel of the app, headless, in the four languages and both orientations:
# one run per language and orientation walks the panels as a user would and
# takes one picture of each.
#
#   bash scripts/screenshots.sh [OUT_DIR]      (default: build/shots)
#
# Needs a built build/plinkora (bash scripts/build.sh), or PLINKORA=path.
# Pictures are OUT_DIR/<lang>_<size>_<NN>_<panel>.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
app=${PLINKORA:-$root/build/plinkora}
out=${1:-$root/build/shots}
[ -x "$app" ] || { echo "no app at $app: build it first (bash scripts/build.sh)" >&2; exit 1; }
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

p=/UI_S
names_ball=$p/names/panel/names_content/sz_ball_name/ball_list/shu_zi_view/all_balls_pa
colour_ball=$p/ball_colours/panel/ball_colours_content/colour_list_area/ball_list/shu_zi_view/all_balls_pa/2
slot=$p/save_date/panel/save_date_content/save_date_panel/slots/0
record=$p/li_shi/panel/li_shi_content/li_shi_list/all_list_obj/btn_root/0

# The walk; "shot NAME" lines become numbered screenshots.
walk() {
    cat <<EOF
wait_frames 10
shot loading
wait_frames 150
shot home
press kai_settings
wait_frames 25
shot settings
press kai_bg_settings
wait_frames 25
shot background_from_settings
press sz_bg_close
wait_frames 25
press kai_names
wait_frames 25
shot names
press $names_ball/1
wait_frames 10
press input_txt
wait_frames 2
type ABCDEFGHIJKLMNOPQRSTUVWXYZ
wait_frames 5
shot names_typing
press $names_ball/2
wait_frames 10
press input_txt
wait_frames 2
type 一二三四五六七八九十一二三四五六七八九十一二三四五六
wait_frames 5
press $names_ball/3
wait_frames 10
press input_txt
wait_frames 2
type Wwwwwwwwwwwwwwwwwwwwwwwwww
wait_frames 5
press $names_ball/4
wait_frames 10
press shan_names
wait_frames 10
shot names_clear_question
press shan_names_no
wait_frames 5
press kai_cha_name
wait_frames 25
shot names_list
press cha_name_back
wait_frames 10
press names_close
wait_frames 25
press kai_colours
wait_frames 25
shot colours
press $colour_ball
wait_frames 25
shot colours_ball
press sz_ballc_by_xuan
wait_frames 25
shot colours_apply_to_many
press sz_ball_c_xuan_ball_back
wait_frames 10
press shan_colors
wait_frames 10
shot colours_clear_question
press shan_colors_no
wait_frames 5
press ball_colours_close
wait_frames 60
press kai_bg
wait_frames 25
shot background
press sz_bg_close
wait_frames 25
press kai_save_date
wait_frames 25
shot slots_plans
press save_lei_1
wait_frames 5
shot slots_names
press save_lei_2
wait_frames 5
shot slots_colours
press save_lei_0
wait_frames 5
press $slot
wait_frames 5
press save_btn
wait_frames 15
shot slots_save_question
press save_no
wait_frames 5
press save_date_close
wait_frames 25
press sz_add_ball_btn
wait_frames 25
shot ball_set
press zi_mu_tab
wait_frames 5
shot ball_set_letters
press xuan_add_ball_close
wait_frames 25
press kai_bloom_time
wait_frames 25
shot blow_time_keypad
press keypad_close
wait_frames 25
press jia_obj
wait_frames 15
shot insert_glass
press jia_xuan_close
wait_frames 15
press jia_copy_btn
wait_frames 15
shot copy_glass
press jia_xuan_close
wait_frames 15
press jian_obj
wait_frames 15
shot remove_question
press jian_ke_cancel
wait_frames 15
press create_balls
wait_frames 150
shot drawing
wait_state OVER 120
wait_frames 90
shot result_board
press kai_name_bg
wait_frames 25
shot board_names
press guan_name_bg
wait_frames 10
press fen_xiang
wait_frames 30
shot share_preview
press guan_ui
wait_frames 10
press close_over
wait_state BIAN_JI 20
wait_frames 20
press kai_li_shi
wait_frames 25
shot history
press shan_all
wait_frames 10
shot history_delete_question
press shan_all_no
wait_frames 5
press $record
wait_frames 25
shot history_record
press back_to_list
wait_frames 10
press li_shi_close
wait_frames 25
EOF
}

# A short draw of two glasses (the walk names its first balls with names as
# long as a name may be, so the names panels show their longest lines).
plan=(--set 'date_-1=1*3*2*1_1*3*1*1' --set 'date_all_ball_-1=1*2*3_4*5*6'
      --set 'is_use_last_glass_ball_-1=0_0' --set 'date_shan_-1=0*0')

count=0
for lang in zh_CN zh_TW ja_JP en_US; do
    for size in 540x1170 1170x540; do
        tag=${lang}_${size}
        script=$tmp/$tag.txt
        n=0
        walk | while IFS= read -r line; do
            if [[ $line == shot\ * ]]; then
                n=$((n + 1))
                printf 'screenshot %s/%s_%02d_%s.png\n' "$out" "$tag" "$n" "${line#shot }"
            else
                printf '%s\n' "$line"
            fi
        done >"$script"
        if ! "$app" --headless --render-every 0 --seed 4 --lang "$lang" --size "$size" \
            --prefs "$tmp/$tag.sqlite3" "${plan[@]}" --script "$script" >"$tmp/$tag.log" 2>&1; then
            echo "screenshots: the $tag walk failed:" >&2
            cat "$tmp/$tag.log" >&2
            exit 1
        fi
        count=$((count + $(grep -c '^screenshot' "$script")))
    done
done
echo "screenshots: $count pictures in $out"
