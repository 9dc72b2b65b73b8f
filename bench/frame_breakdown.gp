# The four kinds of scene-0 frame, each adding one thing to the one before, as bars of their
# median time with the middle half of the repetitions marked. script/bench runs it:
#   gnuplot -e "data='IN.dat'; output='OUT.svg'" bench/frame_breakdown.gp
set encoding utf8
set terminal svg size 640,400 font "sans,12" background rgb "white"
set output output
set datafile separator "\t"
set title "From clear and swap to the viewer's display() of scene 0"
set ylabel "frame time (ms)"
set xlabel "bars: the median; whiskers: the middle half of the repetitions"
set yrange [0:*]
# Room above the highest whisker for its label.
set offsets 0, 0, graph 0.12, 0
set xrange [-0.6:3.6]
set grid ytics
set style fill solid 0.6 border -1
unset key
plot data using 0:2:3:4:(0.6):xtic(1) with boxerrorbars linecolor rgb "#4477aa", \
  '' using 0:4:(sprintf("%.2f ms", $2)) with labels offset 0,1
